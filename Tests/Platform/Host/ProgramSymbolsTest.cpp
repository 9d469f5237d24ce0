/*
 * Checks how code addresses become readable function names. Mangled symbols are shortened to
 * qualified names, an address inside this test program is resolved to a function and an offset,
 * and a walk along the frame pointers gives addresses that resolve to the callers. Tests that look
 * up live addresses call PrepareProgramSymbols first, and the walk also needs PrepareFaultReading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Host/FatalSignals.h"
#include "Host/ProgramSymbols.h"

namespace PlatformSymbolsTests {

// Kept out of line so it has code of its own to find, and outside the unnamed namespace so its
// expected name has no "(anonymous namespace)" part.
[[gnu::noinline]] int KnownFunction(int value) { return value * 3 + 1; }

namespace {

TEST(ProgramSymbols, MangledNamesReadAsQualifiedFunctionNames) {
  struct Case {
    const char* symbol;
    const char* readable;
  };
  const Case cases[] = {
      {"_Z3fooi", "foo"},
      {"_ZL9LocalFuncv", "LocalFunc"},
      {"_ZN4Game5Shell7ProcessEv", "Game::Shell::Process"},
      {"_ZNK4Game5Shell5StateEv", "Game::Shell::State"},
      {"_ZN8AppTests12_GLOBAL__N_15CrashEPVi", "AppTests::(anonymous namespace)::Crash"},
      {"_ZN5ShellC2Ev", "Shell::Shell"},
      {"_ZN5ShellD0Ev", "Shell::~Shell"},
      {"_ZNSt6vectorIiSaIiEE9push_backEOi", "std::vector<...>::push_back"},
      {"_ZN3BoxI6MyEnumLi5EE3GetEv", "Box<...>::Get"},
      {"_ZNKSt8functionIFvvEEclEv", "std::function<...>::operator()"},
      {"_ZSt9terminatev", "std::terminate"},
      // Not ours to read: as they are.
      {"main", "main"},
      {"_ZZN4Game3RunEvENKUlvE_clEv", "_ZZN4Game3RunEvENKUlvE_clEv"},
      {"_ZN4Game", "_ZN4Game"},
      {"_ZN99Game", "_ZN99Game"},
  };
  for (const Case& c : cases) {
    char out[128];
    Platform::ReadableSymbolName(c.symbol, out, sizeof out);
    EXPECT_STREQ(out, c.readable) << c.symbol;
  }
  // Eight bytes hold seven characters and the terminator, so "Game::Shell::Process" is cut to
  // "Game::S".
  char small[8];
  Platform::ReadableSymbolName("_ZN4Game5Shell7ProcessEv", small, sizeof small);
  EXPECT_STREQ(small, "Game::S");
}

TEST(ProgramSymbols, AnAddressInAFunctionOfTheProgramIsNamedWithItsOffset) {
  ASSERT_TRUE(Platform::PrepareProgramSymbols());
  const auto start = reinterpret_cast<std::uintptr_t>(&KnownFunction);
  char name[256];
  // Starts at a value that cannot pass for the expected 2.
  std::uintptr_t offset = 99;
  ASSERT_TRUE(Platform::NameCodeAddress(start + 2, name, sizeof name, &offset));
  EXPECT_STREQ(name, "PlatformSymbolsTests::KnownFunction");
  EXPECT_EQ(offset, 2u);
  EXPECT_FALSE(Platform::NameCodeAddress(16, name, sizeof name, &offset));
  EXPECT_EQ(KnownFunction(1), 4);
}

// Starts the walk at its own address and frame, so inlining it would remove the first entry the
// test looks for.
[[gnu::noinline]] std::size_t WalkFromHere(std::uint64_t* out, std::size_t capacity) {
  return Platform::WalkFramePointers(reinterpret_cast<std::uintptr_t>(&WalkFromHere),
                                     reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)), out, capacity);
}

TEST(ProgramSymbols, TheFramePointerChainLeadsToTheCallers) {
  ASSERT_TRUE(Platform::PrepareFaultReading());
  ASSERT_TRUE(Platform::PrepareProgramSymbols());
  std::uint64_t calls[8];
  const std::size_t count = WalkFromHere(calls, 8);
  ASSERT_GE(count, 3u);
  char name[256];
  std::uintptr_t offset = 0;
  ASSERT_TRUE(Platform::NameCodeAddress(calls[0], name, sizeof name, &offset));
  EXPECT_STREQ(name, "PlatformSymbolsTests::(anonymous namespace)::WalkFromHere");
  // A return address points past the call; one byte back lies inside the call itself, so the
  // lookup stays in the caller even if the call ends the function.
  ASSERT_TRUE(Platform::NameCodeAddress(calls[1] - 1, name, sizeof name, &offset));
  EXPECT_NE(std::string(name).find("TheFramePointerChainLeadsToTheCallers"), std::string::npos) << name;
  // With 16 as the frame there is no chain to follow, and only the starting address is stored.
  EXPECT_EQ(Platform::WalkFramePointers(0x1234, 16, calls, 8), 1u);
  EXPECT_EQ(calls[0], 0x1234u);
}

}  // namespace
}  // namespace PlatformSymbolsTests
