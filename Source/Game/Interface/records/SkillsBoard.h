#pragma once
// What the skills competition's board shows next: its title and whether it
// opens as the interim board of the single event just played.
#include <string>

// The board opens with them and resets both whenever it closes.
void SetSkillsBoardSingleEvent(bool singleEvent);
// An empty title leaves the one set before.
void SetSkillsBoardTitle(const char* title);
bool GetSkillsBoardSingleEvent();
const std::string& GetSkillsBoardTitle();
// Both back to their values at program start.
void ResetSkillsBoard();
