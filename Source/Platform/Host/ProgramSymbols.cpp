/*
 * Turns a code address of the running program into a function name, using the ELF symbol table in
 * the program's own file. PrepareProgramSymbols must run first: it maps the file and fills gTable,
 * and until gTable.ready is set NameCodeAddress answers false. NameCodeAddress takes the load bias
 * off the address, scans for the function around it and hands that symbol's name to
 * ReadableSymbolName. There NameReader walks the mangled name and writes what it understands
 * through a NameText into the caller's buffer; if it gives up, the mangled name is written
 * instead.
 */
#include "Host/ProgramSymbols.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace Platform {

namespace {

// After a failed preparation the pointers may be partly filled, so readers go by `ready`;
// `prepared` only records that an attempt was made.
struct SymbolTable {
  bool prepared = false;
  bool ready = false;
  const Elf64_Sym* symbols = nullptr;
  std::size_t symbolCount = 0;
  const char* names = nullptr;
  std::size_t namesSize = 0;
  // Run-time address minus the address in the file: zero for a program linked at a fixed address.
  std::uintptr_t loadBias = 0;
};

SymbolTable gTable;

int FindProgramBias(dl_phdr_info* info, std::size_t, void* data) {
  // The first object listed is the program itself.
  *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
  // A nonzero answer ends dl_iterate_phdr, so the libraries listed next cannot overwrite the
  // program's bias.
  return 1;
}

// Text written into a fixed buffer, always terminated, cut where it ends.
class NameText {
 public:
  NameText(char* out, std::size_t size) : mOut(out), mSize(size) {
    if (mSize > 0) mOut[0] = '\0';
  }
  void Put(const char* text, std::size_t length) {
    // One byte is kept for the terminator: with a size of 4, "abcdef" leaves "abc". Adding to
    // mLength instead of subtracting from mSize keeps a size of 0 from wrapping.
    for (std::size_t i = 0; i < length && mLength + 1 < mSize; ++i) mOut[mLength++] = text[i];
    if (mSize > 0) mOut[mLength] = '\0';
  }
  void Put(const char* text) { Put(text, std::strlen(text)); }

 private:
  char* mOut;
  std::size_t mSize;
  std::size_t mLength = 0;
};

// Just enough of the C++ name mangling to read the qualified name of a
// function: nested names of source names, the standard namespace, the
// anonymous namespace, constructors, destructors, common operators and
// template arguments (shown as <...>). Anything else is left mangled.
class NameReader {
 public:
  explicit NameReader(const char* at) : mAt(at) {}

  // The parameter types after the name are not read: `_ZN4Game5ShellC1Ev` gives
  // "Game::Shell::Shell" and the final `v` is ignored. On false, out may already hold part of a
  // name.
  bool Read(NameText& out) {
    if (!Take('_') || !Take('Z')) return false;
    Take('L');
    if (Take('N')) return ReadNested(out);
    if (mAt[0] == 'S' && mAt[1] == 't') {
      mAt += 2;
      out.Put("std::");
    }
    return ReadUnqualified(out, false);
  }

 private:
  bool Take(char c) {
    if (*mAt != c) return false;
    ++mAt;
    return true;
  }

  bool ReadNested(NameText& out) {
    while (Take('r') || Take('V') || Take('K')) {
    }
    if (!Take('R')) Take('O');
    bool first = true;
    if (mAt[0] == 'S' && mAt[1] == 't') {
      mAt += 2;
      out.Put("std");
      first = false;
    }
    while (!Take('E')) {
      // Template arguments belong to the name just written, so no "::" precedes them, and mLast
      // still names the class: `_ZN3FooIiEC1Ev` reads "Foo<...>::Foo".
      if (*mAt == 'I') {
        if (!SkipTemplateArgs()) return false;
        out.Put("<...>");
        continue;
      }
      if (*mAt == 'B') {  // an ABI tag says nothing a reader needs
        ++mAt;
        if (!SkipSourceName()) return false;
        continue;
      }
      if (!first) out.Put("::");
      if (!ReadUnqualified(out, true)) return false;
      first = false;
    }
    return true;
  }

  bool ReadUnqualified(NameText& out, bool nested) {
    if (*mAt >= '0' && *mAt <= '9') {
      const char* name = nullptr;
      std::size_t length = 0;
      if (!ReadSourceName(name, length)) return false;
      static constexpr char kAnonymous[] = "_GLOBAL__N";
      // The prefix is enough, as compilers add a suffix such as `_1`. mLast stays unchanged, since
      // a namespace has no constructor.
      if (length >= sizeof kAnonymous - 1 && std::strncmp(name, kAnonymous, sizeof kAnonymous - 1) == 0) {
        out.Put("(anonymous namespace)");
      } else {
        out.Put(name, length);
        mLast = name;
        mLastLength = length;
      }
      return true;
    }
    // Constructors and destructors are coded without a name, so the last source name read is
    // repeated. With none read yet, the symbol stays mangled.
    if (nested && (mAt[0] == 'C' || mAt[0] == 'D') && mAt[1] >= '0' && mAt[1] <= '4' && mLast) {
      if (mAt[0] == 'D') out.Put("~");
      out.Put(mLast, mLastLength);
      mAt += 2;
      return true;
    }
    static constexpr struct {
      char code[3];
      const char* text;
    } kOperators[] = {{"cl", "operator()"}, {"ix", "operator[]"},   {"eq", "operator=="},     {"ne", "operator!="},
                      {"lt", "operator<"},  {"gt", "operator>"},    {"le", "operator<="},     {"ge", "operator>="},
                      {"aS", "operator="},  {"pl", "operator+"},    {"mi", "operator-"},      {"ml", "operator*"},
                      {"dv", "operator/"},  {"nw", "operator new"}, {"dl", "operator delete"}};
    for (const auto& op : kOperators) {
      if (mAt[0] != op.code[0] || mAt[1] != op.code[1]) continue;
      out.Put(op.text);
      mAt += 2;
      return true;
    }
    return false;
  }

  bool ReadSourceName(const char*& name, std::size_t& length) {
    length = 0;
    while (*mAt >= '0' && *mAt <= '9') {
      length = length * 10 + static_cast<std::size_t>(*mAt++ - '0');
      // Checked at each digit, so a long run of digits cannot overflow the length.
      if (length > 4096) return false;
    }
    if (length == 0 || std::strlen(mAt) < length) return false;
    name = mAt;
    mAt += length;
    return true;
  }

  bool SkipSourceName() {
    const char* name = nullptr;
    std::size_t length = 0;
    return ReadSourceName(name, length);
  }

  // Template arguments up to their matching E; names inside are skipped by
  // their length, so their letters are not taken for the grammar's.
  bool SkipTemplateArgs() {
    int depth = 0;
    do {
      const char c = *mAt;
      if (c == '\0') return false;
      // After S or T a digit is part of a reference such as `S1_` or `T0_`, not a length.
      if (c >= '1' && c <= '9' && mAt[-1] != 'S' && mAt[-1] != 'T') {
        if (!SkipSourceName()) return false;
        continue;
      }
      // `L_Z...E` wraps a whole mangled name, so it is left to the normal counting below.
      if (c == 'L' && mAt[1] != '_' && mAt[1] != 'Z') {  // a literal: its value may hold digits
        while (*mAt && *mAt != 'E') ++mAt;
        if (!Take('E')) return false;
        continue;
      }
      if (c == 'I' || c == 'N' || c == 'L' || c == 'X' || c == 'J' || c == 'F') ++depth;
      if (c == 'E') --depth;
      ++mAt;
    } while (depth > 0);
    return true;
  }

  const char* mAt;
  const char* mLast = nullptr;
  std::size_t mLastLength = 0;
};

}  // namespace

bool PrepareProgramSymbols() {
  if (gTable.prepared) return gTable.ready;
  // Set before any work, so a failed attempt is not repeated and later calls also answer false.
  gTable.prepared = true;
  const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat facts {};
  void* image = MAP_FAILED;
  if (fstat(fd, &facts) == 0 && facts.st_size >= static_cast<off_t>(sizeof(Elf64_Ehdr)))
    image = mmap(nullptr, static_cast<std::size_t>(facts.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (image == MAP_FAILED) return false;
  // Kept mapped to process exit: a fault may come at any time.
  const auto* bytes = static_cast<const unsigned char*>(image);
  const auto size = static_cast<std::size_t>(facts.st_size);
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes);
  // The order matters: e_shoff is known to lie within the file before it is subtracted, and
  // dividing the remainder avoids a product that could wrap.
  if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
      header->e_shentsize != sizeof(Elf64_Shdr) || header->e_shoff > size ||
      header->e_shnum > (size - header->e_shoff) / sizeof(Elf64_Shdr))
    return false;
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes + header->e_shoff);
  const auto within = [&](const Elf64_Shdr& s) { return s.sh_offset <= size && s.sh_size <= size - s.sh_offset; };
  // The full table where the program keeps one; its exported names otherwise.
  for (const Elf64_Word type : {SHT_SYMTAB, SHT_DYNSYM}) {
    for (std::size_t i = 0; i < header->e_shnum; ++i) {
      const Elf64_Shdr& table = sections[i];
      // sh_link is the index of the string table that goes with the symbols; both sections must
      // lie inside the file before pointers into them are kept.
      if (table.sh_type != type || table.sh_entsize != sizeof(Elf64_Sym) || !within(table) ||
          table.sh_link >= header->e_shnum || !within(sections[table.sh_link]))
        continue;
      gTable.symbols = reinterpret_cast<const Elf64_Sym*>(bytes + table.sh_offset);
      gTable.symbolCount = table.sh_size / sizeof(Elf64_Sym);
      gTable.names = reinterpret_cast<const char*>(bytes + sections[table.sh_link].sh_offset);
      gTable.namesSize = sections[table.sh_link].sh_size;
      break;
    }
    if (gTable.symbols) break;
  }
  // With a zero as the table's last byte, a name starting below namesSize is sure to end inside
  // the mapping.
  if (!gTable.symbols || gTable.namesSize == 0 || gTable.names[gTable.namesSize - 1] != '\0') return false;
  dl_iterate_phdr(FindProgramBias, &gTable.loadBias);
  gTable.ready = true;
  return true;
}

bool NameCodeAddress(std::uintptr_t address, char* name, std::size_t size, std::uintptr_t* offset) {
  if (!gTable.ready || address < gTable.loadBias) return false;
  const std::uintptr_t at = address - gTable.loadBias;
  const Elf64_Sym* best = nullptr;
  for (std::size_t i = 0; i < gTable.symbolCount; ++i) {
    const Elf64_Sym& s = gTable.symbols[i];
    if (ELF64_ST_TYPE(s.st_info) != STT_FUNC || s.st_shndx == SHN_UNDEF || s.st_name >= gTable.namesSize) continue;
    // With st_value 0x1000 and st_size 0x40, 0x1000 to 0x103f match. A symbol of size 0 matches
    // its start alone.
    if (at < s.st_value || at - s.st_value >= (s.st_size ? s.st_size : 1)) continue;
    // Where ranges overlap, the latest start wins; of several names with the same start, the first
    // in the table stays.
    if (!best || s.st_value > best->st_value) best = &s;
  }
  if (!best) return false;
  ReadableSymbolName(gTable.names + best->st_name, name, size);
  if (offset) *offset = at - best->st_value;
  return true;
}

void ReadableSymbolName(const char* symbol, char* out, std::size_t size) {
  NameText text(out, size);
  NameReader reader(symbol);
  if (reader.Read(text)) return;
  // A second NameText empties the buffer again, dropping what the reader wrote before it gave up.
  NameText mangled(out, size);
  mangled.Put(symbol);
}

}  // namespace Platform
