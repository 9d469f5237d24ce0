#pragma once
// The program's own symbol table, for naming the functions of a failing
// process's call stack. Everything that may allocate or open a file happens
// in PrepareProgramSymbols (at start-up); naming an address afterwards only
// reads the mapped table and writes into the caller's buffer, so a signal
// handler may do it.
#include <cstddef>
#include <cstdint>

namespace Platform {

// Maps the program's file and finds its symbol and string tables and where it
// was loaded. Once per process; false when the program carries no symbols.
bool PrepareProgramSymbols();

// The function of the program that holds the address: its readable name (cut
// to size) and the address's offset into it. False when no function holds it
// or the symbols were not prepared.
bool NameCodeAddress(std::uintptr_t address, char* name, std::size_t size, std::uintptr_t* offset);

// A mangled C++ function name as its qualified name without the arguments
// ("Game::Shell::Process"); any other name as it is. Cut to size.
void ReadableSymbolName(const char* symbol, char* out, std::size_t size);

}  // namespace Platform
