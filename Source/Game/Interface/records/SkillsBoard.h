#pragma once
// What the skills competition's board shows next: its title and whether it
// opens as the interim board of the single event just played.
#include <string>

// Least form: keeps the two values; lacks the board that reads them, opens
// with them and resets them when it closes.
void SetSkillsBoardSingleEvent(bool singleEvent);
// An empty title leaves the one set before.
void SetSkillsBoardTitle(const char* title);
bool GetSkillsBoardSingleEvent();
const std::string& GetSkillsBoardTitle();
// Both back to their values at program start.
void ResetSkillsBoard();
