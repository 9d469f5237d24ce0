/*
 * Exercises a registry kept in text files, one per root key, through the Win32 Reg calls. The
 * fixture points it at a temporary folder and drops the in-memory cache around each test. Dropping
 * the cache inside a test sends the next access back to the file, which separates what was stored
 * from what was merely remembered. Small helpers create keys and set, query and list with strings,
 * and leave handles for the caller to close. Early tests cover round trips, buffer sizes, order,
 * deletion and rights; later ones cover two writing processes and unusable files, which are moved
 * aside while the root carries on empty.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Host/RegistryStore.h"
#include "Host/RunTimeFolders.h"
#include "Support/ChildProcess.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Win32/Windows.h"

using namespace std::string_literals;

namespace {

constexpr const char* kInterface = "Software\\Halvane\\Brackenfall\\Interface";

// Every test has a registry folder of its own and starts from the files.
class RegistryTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the variable already names the new folder when the
  // cache is emptied. Without the drop, keys cached from an earlier folder could still answer.
  void SetUp() override { Platform::DropRegistryCache(); }
  void TearDown() override { Platform::DropRegistryCache(); }

  std::string FileOf(const char* root) const { return mFolder + "/" + root + ".reg"; }

  // The names in the registry folder that start with a prefix.
  std::set<std::string> FilesStartingWith(const std::string& prefix) const {
    // A folder that cannot be opened gives an empty set, the same as no match.
    std::set<std::string> names;
    if (DIR* dir = opendir(mFolder.c_str())) {
      while (dirent* entry = readdir(dir))
        if (std::string(entry->d_name).rfind(prefix, 0) == 0) names.insert(entry->d_name);
      closedir(dir);
    }
    return names;
  }

  // Must be declared before mEnv, whose initialiser reads it: members are built in the order they
  // are declared.
  const std::string mFolder = Support::MakeTempFolder("registry");
  Support::ScopedEnv mEnv{Platform::kRegistryDirVariable, mFolder};
};

// Uses EXPECT because ASSERT cannot leave a function that returns a value. After a failure the
// test goes on with whatever handle came back, null if none was set.
HKEY Create(HKEY root, const char* path, DWORD* disposition = nullptr) {
  HKEY key = nullptr;
  EXPECT_EQ(
      RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, disposition),
      ERROR_SUCCESS)
      << path;
  return key;
}

// The size is that of the string, so a text is stored with a terminator here only when the
// caller's bytes include one.
LONG Set(HKEY key, const char* name, DWORD type, const std::string& bytes) {
  return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size()));
}

LONG SetDword(HKEY key, const char* name, DWORD value) {
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The whole value as a query answers it, or the error.
LONG Query(HKEY key, const char* name, DWORD& type, std::string& bytes) {
  // Two calls: the first has no buffer and learns the size, the second fetches the bytes. For a
  // value of no bytes, buffer.data() may be null, which makes the second call another size query
  // that also succeeds. If the first call fails, `bytes` is left as it was.
  DWORD size = 0;
  LONG r = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
  if (r != ERROR_SUCCESS) return r;
  std::vector<BYTE> buffer(size);
  r = RegQueryValueExA(key, name, nullptr, &type, buffer.data(), &size);
  bytes.assign(buffer.begin(), buffer.begin() + size);
  return r;
}

std::vector<std::string> SubkeyNames(HKEY key) {
  std::vector<std::string> names;
  char name[256];
  for (DWORD i = 0;; ++i) {
    // Reset for each key, because the call replaces it with the length of the name found. After
    // "Alpha" it would be 5, too small for "Epsilon".
    DWORD size = sizeof name;
    LONG r = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    // Stops at an unexpected error too, since the same error at every index would keep the loop
    // running for ever.
    if (r != ERROR_SUCCESS) {
      ADD_FAILURE() << "RegEnumKeyExA answered " << r;
      break;
    }
    names.emplace_back(name, size);
  }
  return names;
}

}  // namespace

TEST_F(RegistryTest, EveryValueTypeSurvivesAFreshLoadFromDisk) {
  // The `s` suffix keeps the embedded zero bytes. As a plain literal the string would end after
  // its first byte, which the size check below would catch.
  const std::string blob = "\x01\x00\xff\x10\x00\x00\x00\x7f\x80 hardware\x00\x00\x01"s;
  ASSERT_EQ(blob.size(), 21u);
  // A text that lacks its NUL gains one: "abc" goes in as 3 bytes and comes back as 4, and an
  // empty text comes back as 1. One that already ends in NUL gets no second, and zero bytes inside
  // a text survive. Other types return exactly the bytes given, even a REG_DWORD of eight bytes or
  // a binary value of none.
  struct Case {
    const char* name;
    DWORD type;
    std::string given;
    std::string answered;  // a text comes back terminated
  } cases[] = {
      {"Language", REG_SZ, "English\0"s, "English\0"s},
      {"Odd text", REG_SZ, "a\"b%c\\d\n\t\x01\xff\xe9\0z end\0"s, "a\"b%c\\d\n\t\x01\xff\xe9\0z end\0"s},
      {"Unterminated", REG_SZ, "abc"s, "abc\0"s},
      {"Empty", REG_SZ, ""s, "\0"s},
      {"", REG_SZ, "the default value\0"s, "the default value\0"s},
      {"ScreenWidth", REG_DWORD, "\x20\x03\0\0"s, "\x20\x03\0\0"s},
      {"High", REG_DWORD, "\xef\xbe\xad\xde"s, "\xef\xbe\xad\xde"s},
      {"Eight bytes", REG_DWORD, "12345678"s, "12345678"s},
      {"Hardware Info", REG_BINARY, blob, blob},
      {"No bytes", REG_BINARY, ""s, ""s},
      {"Odd \"name\" %41 \x01", REG_NONE, "\0\x01"s, "\0\x01"s},
  };
  HKEY key = Create(HKEY_CURRENT_USER, kInterface);
  for (const Case& c : cases) ASSERT_EQ(Set(key, c.name, c.type, c.given), ERROR_SUCCESS) << c.name;
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  HKEY machine = Create(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall");
  ASSERT_EQ(SetDword(machine, "Only here", 5), ERROR_SUCCESS);
  RegCloseKey(machine);

  // Makes the queries below read the file. Without this they could be answered from memory and
  // would say nothing about what was saved.
  Platform::DropRegistryCache();
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\halvane\\BRACKENFALL\\interface", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  for (const Case& c : cases) {
    // A type that none of the cases uses, so the comparison shows that the query filled it in.
    DWORD type = 99;
    std::string bytes;
    ASSERT_EQ(Query(key, c.name, type, bytes), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(bytes, c.answered) << c.name;
  }
  DWORD type = 0;
  std::string bytes;
  EXPECT_EQ(Query(key, "only here", type, bytes), ERROR_FILE_NOT_FOUND);  // the other root's
  RegCloseKey(key);
  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\HALVANE", 0, KEY_READ, &software), ERROR_SUCCESS);
  EXPECT_EQ(SubkeyNames(software), std::vector<std::string>{"Brackenfall"});  // case as created
  RegCloseKey(software);

  // The file is for people too.
  const std::string text = Support::ReadTextFile(FileOf("HKEY_CURRENT_USER"));
  // The newlines on both sides pin whole lines, not just fragments. The width was given as the
  // bytes 20 03 00 00, which is 0x320 or 800, and the file shows it as a number with the high
  // digits first.
  EXPECT_NE(text.find("\n[Software\\Halvane\\Brackenfall\\Interface]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\"Language\"=sz:\"English\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\"ScreenWidth\"=dword:00000320\n"), std::string::npos) << text;
  EXPECT_NE(Support::ReadTextFile(FileOf("HKEY_LOCAL_MACHINE")).find("\"Only here\"=dword:00000005"),
            std::string::npos);
}

TEST_F(RegistryTest, QueryFollowsWindowsBufferRules) {
  const std::string blob(21, '\x5a');
  HKEY key = Create(HKEY_CURRENT_USER, kInterface);
  ASSERT_EQ(Set(key, "Text", REG_SZ, "abc\0"s), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(key, "Number", 7), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, "Blob", REG_BINARY, blob), ERROR_SUCCESS);
  // Also the starting content of `size` in those cases. As no pointer is passed, it must still be
  // there afterwards, so it doubles as the expected answer.
  constexpr DWORD kNoSize = 0xFFFFFFFF;
  // With a buffer that is too small, the answer is ERROR_MORE_DATA, the size needed, and an
  // untouched buffer: 3 bytes offered for "abc" and its NUL give 4 and no partial text. Without a
  // buffer the same question succeeds.
  struct Case {
    const char* what;
    const char* value;
    bool withBuffer;
    DWORD size;  // kNoSize: no size pointer
    LONG result;
    DWORD answeredSize;
    std::string filled;  // what the buffer holds afterwards (the rest stays untouched)
  } cases[] = {
      {"size asked without a buffer", "Text", false, 0, ERROR_SUCCESS, 4, ""},
      {"neither buffer nor size", "Text", false, kNoSize, ERROR_SUCCESS, kNoSize, ""},
      {"text one byte short", "Text", true, 3, ERROR_MORE_DATA, 4, ""},
      {"text into an empty buffer", "Text", true, 0, ERROR_MORE_DATA, 4, ""},
      {"text exactly fits with its NUL", "Text", true, 4, ERROR_SUCCESS, 4, "abc\0"s},
      {"text in a roomy buffer", "Text", true, 64, ERROR_SUCCESS, 4, "abc\0"s},
      {"dword short", "Number", true, 3, ERROR_MORE_DATA, 4, ""},
      {"dword fits", "Number", true, 4, ERROR_SUCCESS, 4, "\x07\0\0\0"s},
      {"binary short", "Blob", true, 20, ERROR_MORE_DATA, 21, ""},
      {"binary fits", "Blob", true, 21, ERROR_SUCCESS, 21, blob},
      {"buffer without a size", "Text", true, kNoSize, ERROR_INVALID_PARAMETER, kNoSize, ""},
      {"missing value", "Absent", true, 64, ERROR_FILE_NOT_FOUND, 64, ""},
  };
  for (const Case& c : cases) {
    // Sixteen bytes more than the call is told about, all 0xCC, so that a write past the stated
    // size shows up. A stated size of 3 gets a buffer of 19.
    std::vector<BYTE> buffer(c.size == kNoSize ? 80 : c.size + 16, 0xCC);
    DWORD size = c.size;
    DWORD type = 99;
    LONG r = RegQueryValueExA(key, c.value, nullptr, &type, c.withBuffer ? buffer.data() : nullptr,
                              c.size == kNoSize ? nullptr : &size);
    EXPECT_EQ(r, c.result) << c.what;
    EXPECT_EQ(size, c.answeredSize) << c.what;
    // The type is answered even when the data does not fit; for the other errors nothing is asked
    // of it.
    if (r == ERROR_SUCCESS || r == ERROR_MORE_DATA) {
      EXPECT_NE(type, 99u) << c.what;
    }
    // Compares the whole buffer. For "binary fits" that is 21 bytes of data followed by 16 of
    // 0xCC.
    std::string expected = c.filled + std::string(buffer.size() - c.filled.size(), '\xCC');
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected) << c.what;
  }
  // Enumeration answers value data by the same rules, with the name first.
  char name[16];
  // "Text" was set first, so it is at index 0. Its 4 bytes do not fit in the 2 offered, yet the
  // name must still be delivered.
  DWORD nameSize = sizeof name, type = 0, dataSize = 2;
  BYTE data[2] = {0xCC, 0xCC};
  EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
  EXPECT_EQ(std::string(name, nameSize), "Text");
  EXPECT_EQ(dataSize, 4u);
  EXPECT_EQ(data[0], 0xCC);
  nameSize = 4;  // "Text" needs 5 with its NUL
  EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeysAndValuesEnumerateInWindowsOrderKeepingCase) {
  HKEY parent = Create(HKEY_CURRENT_USER, "Software\\Order");
  // Created out of order and in mixed case, so the sorted list below cannot come from the order of
  // creation.
  for (const char* name : {"beta", "GAMMA", "Alpha", "delta_x", "deltaz"}) RegCloseKey(Create(parent, name));
  DWORD disposition = 0;
  RegCloseKey(Create(parent, "ALPHA", &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  // One call creates both missing levels, and the trailing backslash adds no empty one.
  RegCloseKey(Create(parent, "Epsilon\\Inner\\", &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // Sorted as Windows sorts, by upper case ('Z' before '_').
  EXPECT_EQ(SubkeyNames(parent), (std::vector<std::string>{"Alpha", "beta", "deltaz", "delta_x", "Epsilon", "GAMMA"}));
  char name[8];
  DWORD size = 5;  // "Alpha" needs 6 with its NUL
  EXPECT_EQ(RegEnumKeyExA(parent, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // The size counts the NUL on the way in but not on the way out: 6 is just enough for "Alpha" and
  // comes back as 5.
  size = 6;
  EXPECT_EQ(RegEnumKeyExA(parent, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(size, 5u);
  EXPECT_STREQ(name, "Alpha");

  // Values come in the order they were first set; setting again keeps the place and the name's case.
  ASSERT_EQ(SetDword(parent, "Zeta", 1), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(parent, "alpha", 2), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(parent, "ZETA", 3), ERROR_SUCCESS);
  std::vector<std::pair<std::string, DWORD>> values;
  for (DWORD i = 0;; ++i) {
    char valueName[16];
    // Both sizes are input and output, so they are set afresh for each value.
    DWORD nameSize = sizeof valueName, type = 0, data = 0, dataSize = sizeof data;
    LONG r = RegEnumValueA(parent, i, valueName, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(&data), &dataSize);
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    values.emplace_back(std::string(valueName, nameSize), data);
  }
  EXPECT_EQ(values, (std::vector<std::pair<std::string, DWORD>>{{"Zeta", 3}, {"alpha", 2}}));

  // Counts direct children alone, so "Inner" below "Epsilon" is left out of the 6. Name lengths
  // exclude the NUL, while the data length is in bytes.
  DWORD subkeys = 0, valueCount = 0, longestKey = 0, longestName = 0, longestData = 0;
  ASSERT_EQ(RegQueryInfoKeyA(parent, nullptr, nullptr, nullptr, &subkeys, &longestKey, nullptr, &valueCount,
                             &longestName, &longestData, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 6u);
  EXPECT_EQ(longestKey, 7u);  // "delta_x", "Epsilon"
  EXPECT_EQ(valueCount, 2u);
  EXPECT_EQ(longestName, 5u);
  EXPECT_EQ(longestData, 4u);
  RegCloseKey(parent);
}

TEST_F(RegistryTest, DeletingFollowsWindowsRules) {
  HKEY parent = Create(HKEY_CURRENT_USER, "Software\\Contacts");
  HKEY buddy = Create(parent, "Buddy\\Details");
  ASSERT_EQ(SetDword(buddy, "Since", 2004), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(buddy, "Absent"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(parent, "Buddy"), ERROR_ACCESS_DENIED);  // it has a sub-key
  EXPECT_EQ(RegDeleteKeyA(parent, "Nobody"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);  // a root stays
  EXPECT_EQ(RegDeleteKeyA(parent, "BUDDY\\details"), ERROR_SUCCESS);
  // The key was deleted through its parent while `buddy` was still open. Reading and writing
  // through that handle now report the deletion, but the handle itself must still be closed.
  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(RegQueryValueExA(buddy, "Since", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
            ERROR_KEY_DELETED);
  EXPECT_EQ(SetDword(buddy, "Since", 1), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(buddy), ERROR_SUCCESS);

  HKEY self = nullptr;
  // With "Details" gone, "Buddy" has no sub-key left and can be deleted.
  ASSERT_EQ(RegOpenKeyExA(parent, "Buddy", 0, KEY_ALL_ACCESS, &self), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(self, "Mood", 1), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(self, "mood"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(self, ""), ERROR_SUCCESS);  // the handle's own key
  RegCloseKey(self);
  // `parent` is used again after this, so an open handle has to outlive the cache. The reload also
  // shows that the deletions reached the file.
  Platform::DropRegistryCache();
  // Starts out non-null to show that a failed open clears the result.
  HKEY gone = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(parent, "Buddy", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(gone, nullptr);
  EXPECT_TRUE(SubkeyNames(parent).empty());
  RegCloseKey(parent);
}

TEST_F(RegistryTest, HandlesPathsAndAccessRights) {
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Rights"));
  HKEY reader = nullptr, queryOnly = nullptr, other = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Rights\\", 0, KEY_READ, &reader), ERROR_SUCCESS);
  EXPECT_EQ(SetDword(reader, "x", 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(reader, "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExA(reader, "Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, nullptr),
            ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyExA(reader, nullptr, 0, KEY_QUERY_VALUE, &queryOnly), ERROR_SUCCESS);  // a new handle, same key
  char name[8];
  DWORD size = sizeof name;
  // KEY_QUERY_VALUE covers values but not the listing of sub-keys. The value listing is allowed
  // and ends at once, because the attempts to set "x" were refused.
  EXPECT_EQ(RegEnumKeyExA(queryOnly, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegEnumValueA(queryOnly, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegCloseKey(queryOnly), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(queryOnly), ERROR_INVALID_HANDLE);  // closed twice
  EXPECT_EQ(SetDword(queryOnly, "x", 1), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(reader), ERROR_SUCCESS);
  // Closing a predefined root succeeds but does not end its use: the calls below still go through
  // HKEY_CURRENT_USER.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);

  // An empty part at the start or in the middle makes a path invalid, whereas the single trailing
  // backslash used above is accepted.
  for (const char* bad : {"\\Software", "Software\\\\Rights"}) {
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, bad, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, nullptr),
              ERROR_BAD_PATHNAME)
        << bad;
    EXPECT_EQ(other, nullptr);
  }
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Absent", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
  // Reading a root that has no file yet finds it empty and writes nothing.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &other), ERROR_SUCCESS);
  EXPECT_TRUE(SubkeyNames(other).empty());
  RegCloseKey(other);
  EXPECT_TRUE(FilesStartingWith("HKEY_LOCAL_MACHINE").empty());
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kWrites = 25;
  HKEY race = Create(HKEY_CURRENT_USER, "Software\\Race");
  ASSERT_TRUE(SubkeyNames(race).empty());  // this process now holds the file in its cache
  // Reports by return code because it also runs in the child, whose result reaches the parent as
  // the exit status: 1 for a failed create, 2 for a failed set, and 3 below when the signal to
  // start does not arrive.
  auto writeKeys = [](const std::string& who) {
    for (int i = 0; i < kWrites; ++i) {
      std::string path = "Software\\Race\\" + who + std::to_string(i);
      HKEY key = nullptr;
      if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0)
        return 1;
      LONG r = SetDword(key, "n", static_cast<DWORD>(i));
      RegCloseKey(key);
      if (r != ERROR_SUCCESS) return 2;
    }
    return 0;
  };
  Support::ChildProcess child([&](Support::ChildProcess& self) {
    char go;
    // Holds the child back until the parent is about to write as well, so that the two runs can
    // overlap.
    if (!self.Receive(go)) return 3;
    return writeKeys("Child");
  });
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.Send('g'));
  EXPECT_EQ(writeKeys("Parent"), 0);
  ASSERT_EQ(child.Wait(), 0);

  // Reads see the other process's changes without being told...
  EXPECT_EQ(SubkeyNames(race).size(), 2u * kWrites);
  // ...and all of them are in the file.
  Platform::DropRegistryCache();
  // 25 keys from each side make 50. A process that wrote out its own cached copy without first
  // taking in the other's changes would erase some of them and leave fewer.
  std::vector<std::string> names = SubkeyNames(race);
  ASSERT_EQ(names.size(), 2u * kWrites);
  for (const char* who : {"Child", "Parent"}) {
    for (int i = 0; i < kWrites; ++i) {
      std::string path = who + std::to_string(i);
      HKEY key = nullptr;
      ASSERT_EQ(RegOpenKeyExA(race, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS) << path;
      // Starts at 99, which is outside the 0 to 24 written, so a value that was not filled in
      // cannot pass.
      DWORD value = 99, size = sizeof value;
      EXPECT_EQ(RegQueryValueExA(key, "n", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
      EXPECT_EQ(value, static_cast<DWORD>(i)) << path;
      RegCloseKey(key);
    }
  }
  RegCloseKey(race);
}

TEST_F(RegistryTest, AFileNoRegistryCouldBeIsSetAsideUnreadAndTheRootStartsEmpty) {
  const std::string file = FileOf("HKEY_CURRENT_USER");
  struct Case {
    const char* what;
    // An ASSERT inside one of these lambdas leaves the lambda alone; the loop below still goes on
    // to its checks.
    std::function<void()> make;  // puts the thing in the file's place
    std::string why;             // what the message says of it
    mode_t type;                 // what was kept aside
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file", S_IFIFO},
      {"a link to an endless device", [&] { ASSERT_EQ(symlink("/dev/zero", file.c_str()), 0); }, "not a regular file",
       S_IFLNK},
      // 300 MB, sparse: its length is all that is read.
      {"a file of 300 MB",
       [&] {
         // The length becomes 300 * 2^20 = 314,572,800 bytes without that much data being written.
         const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         ASSERT_GE(fd, 0);
         EXPECT_EQ(ftruncate(fd, off_t{300} << 20), 0);
         close(fd);
       },
       "larger than", S_IFREG},
      // Files that cannot be read: left in place, no setting could be written again.
      {"a link to itself", [&] { ASSERT_EQ(symlink(file.c_str(), file.c_str()), 0); },
       "it cannot be read: " + std::string(std::strerror(ELOOP)), S_IFLNK},
      {"a file nobody may read",
       [&] {
         // The text is that of a sound, empty registry, so the permissions set next are the one
         // reason to put it aside.
         ASSERT_TRUE(Support::WriteTextFile(file, "Brackenfall registry 1\nEND\n"));
         ASSERT_EQ(chmod(file.c_str(), 0), 0);
       },
       "it cannot be read: " + std::string(std::strerror(EACCES)), S_IFREG},
  };
  for (const Case& c : cases) {
    // Permissions do not stop root.
    if (geteuid() == 0 && c.why.ends_with(std::strerror(EACCES))) continue;
    // Clears the sound file left by the previous round, since mkfifo and symlink fail if the path
    // exists. In the first round there is nothing to remove, and the result is ignored.
    unlink(file.c_str());
    c.make();
    Platform::DropRegistryCache();
    // Files set aside in earlier rounds stay in the folder, so this round's is found as the
    // difference between the two listings.
    const std::set<std::string> before = FilesStartingWith("HKEY_CURRENT_USER.reg.corrupt-");
    // Capturing starts before the open, because that first access is what reads the file and
    // prints the message.
    testing::internal::CaptureStderr();
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kInterface, 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND) << c.what;
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("damaged (" + c.why), std::string::npos) << c.what << ": " << message;

    std::set<std::string> after = FilesStartingWith("HKEY_CURRENT_USER.reg.corrupt-");
    for (const std::string& name : before) after.erase(name);
    ASSERT_EQ(after.size(), 1u) << c.what;
    struct stat st {};
    // lstat looks at the link itself. stat would follow it to the device, or fail with ELOOP on
    // the link that points to itself.
    ASSERT_EQ(lstat((mFolder + "/" + *after.begin()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.type) << c.what;
    // The root works again, in a sound file of its own.
    opened = Create(HKEY_CURRENT_USER, kInterface);
    EXPECT_EQ(SetDword(opened, "ScreenWidth", 1024), ERROR_SUCCESS) << c.what;
    RegCloseKey(opened);
    // Again lstat, so that a link still standing in the file's place would not pass as a regular
    // file.
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
  }
}

TEST_F(RegistryTest, DamagedFileIsKeptAsideAndTheRootStartsEmpty) {
  HKEY key = Create(HKEY_CURRENT_USER, kInterface);
  ASSERT_EQ(Set(key, "Language", REG_SZ, "English\0"s), ERROR_SUCCESS);
  ASSERT_EQ(SetDword(key, "ScreenWidth", 800), ERROR_SUCCESS);
  RegCloseKey(key);
  HKEY machine = Create(HKEY_LOCAL_MACHINE, "Software\\Halvane");
  ASSERT_EQ(SetDword(machine, "Kept", 1), ERROR_SUCCESS);
  RegCloseKey(machine);
  // A file as the registry itself writes it, from which the two cut cases are made.
  const std::string good = Support::ReadTextFile(FileOf("HKEY_CURRENT_USER"));
  // The cut at a line end leaves whole lines and drops just the END line, so that line has to be
  // what marks a file as complete. An empty file counts as damaged, unlike a missing one, which
  // simply reads as an empty root.
  struct Case {
    const char* what;
    std::string text;
    // Whether the first access creates a key or merely opens one. Both routes have to notice the
    // damage before going on.
    bool firstAccessWrites;
  } cases[] = {
      {"garbage",
       "\x7f"
       "ELF\x02\x01\x01\0\0\0 not a registry at all\n"s,
       false},
      {"cut short", good.substr(0, good.size() / 2), true},
      {"cut at a line end", good.substr(0, good.rfind("END")), false},
      {"empty", "", true},
      {"a bad value", "Brackenfall registry 1\n[Software]\n\"x\"=dword:zz\nEND\n", false},
  };
  std::vector<std::string> kept;
  for (const Case& c : cases) {
    ASSERT_TRUE(Support::WriteTextFile(FileOf("HKEY_CURRENT_USER"), c.text));
    Platform::DropRegistryCache();
    const std::set<std::string> before = FilesStartingWith("HKEY_CURRENT_USER.reg.corrupt-");
    testing::internal::CaptureStderr();
    HKEY opened = nullptr;
    if (c.firstAccessWrites) {
      opened = Create(HKEY_CURRENT_USER, "Software\\Fresh");
      EXPECT_EQ(SetDword(opened, "Started", 1), ERROR_SUCCESS) << c.what;
      RegCloseKey(opened);
    }
    // In the writing cases this is a second access: the old keys must be gone, and the file
    // written since must not be set aside in turn, as the count of one below checks.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kInterface, 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND) << c.what;
    const std::string message = testing::internal::GetCapturedStderr();

    std::set<std::string> after = FilesStartingWith("HKEY_CURRENT_USER.reg.corrupt-");
    for (const std::string& name : before) after.erase(name);
    ASSERT_EQ(after.size(), 1u) << c.what;
    const std::string aside = mFolder + "/" + *after.begin();
    // The file is kept byte for byte, so what it held can still be recovered by hand.
    EXPECT_EQ(Support::ReadTextFile(aside), c.text) << c.what;
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    EXPECT_NE(message.find(aside), std::string::npos) << message;
    kept.push_back(aside);

    // The program goes on: the root works and its file is sound again.
    opened = Create(HKEY_CURRENT_USER, kInterface);
    EXPECT_EQ(SetDword(opened, "ScreenWidth", 1024), ERROR_SUCCESS);
    RegCloseKey(opened);
    // Sends the queries below to the file just written, which shows that it loads again.
    Platform::DropRegistryCache();
    DWORD type = 0;
    std::string bytes;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kInterface, 0, KEY_READ, &opened), ERROR_SUCCESS);
    EXPECT_EQ(Query(opened, "ScreenWidth", type, bytes), ERROR_SUCCESS);
    // "Language" was in the original file. Even the copies that were merely cut must not bring
    // part of their content back.
    EXPECT_EQ(Query(opened, "Language", type, bytes), ERROR_FILE_NOT_FOUND);
    RegCloseKey(opened);
  }
  // Every damaged version is still there, none overwritten by the next.
  ASSERT_EQ(kept.size(), std::size(cases));
  // Read again after all rounds, because a reused name would have replaced an earlier copy. Each
  // round adds one path, so the indexes of `kept` and `cases` match.
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Support::ReadTextFile(kept[i]), cases[i].text) << kept[i];
  // The other root was not touched.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Halvane", 0, KEY_READ, &machine), ERROR_SUCCESS);
  DWORD type = 0;
  std::string bytes;
  EXPECT_EQ(Query(machine, "Kept", type, bytes), ERROR_SUCCESS);
  RegCloseKey(machine);
}
