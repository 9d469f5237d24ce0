// A stand-in for the outside online front end: drives the object the other
// end of a connection exports, from a script of calls.
//
//   com_script_client <fd> <script>
//   com_script_client --server <script> <record>
//
// fd is a connected stream socket; the other side's root object is "root".
//
// With --server it is a served component (its connection is the descriptor
// QUILLON_COM_FD names): it exports a host object whose members Attach(object),
// Shutdown(), OpenPage(name, path, window, x, y, width, height) and
// ClosePage(name) each append a line to the record file (as do the script's
// calls, in the form above), greets with the
// other side's "Ready", and once a page is open runs the script with "root"
// the object given to Attach; then it serves until the connection closes.
// Before the calls the script may say "refuse <Member>" (that member answers
// E_FAIL) or "silent" (never greet); "exit" ends the program at once.
// Script lines (blank lines and lines starting with # are skipped):
//   [name =] <object> <Member> [argument ...]   a call by name (method or get)
//   put <object> <Member> <argument>            a property put
//   release <name>                              lets go of a held object
//   hold                                        serves until the other side closes
// An object is "root" or a name assigned before; an argument is a whole
// number, a "quoted text" (\" and \\ inside), null (a null text) or @name.
// Each call prints one line: the member, its HRESULT as 0x%08X, and its
// value when there is one (a number, a quoted text, null or object).
// The exit code is 0 when the script ran to its end, 2 when it could not run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Com/ComChannel.h"
#include "Com/Counted.h"

namespace {

struct Client {
  Platform::ComConnection* connection = nullptr;
  std::map<std::string, IDispatch*> objects;
};

IDispatch* Find(Client& client, const std::string& name) {
  const auto found = client.objects.find(name);
  return found == client.objects.end() ? nullptr : found->second;
}

// Splits a line into words; quoted texts stay one word, with their quotes.
bool Words(const std::string& line, std::vector<std::string>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      word += '"';
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          word += line[i++];
          continue;
        }
        if (c == '"') {
          closed = true;
          break;
        }
        word += c;
      }
      if (!closed) return false;
      word += '"';
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    out.push_back(word);
  }
  return true;
}

bool ToVariant(Client& client, const std::string& word, VARIANT& out) {
  VariantInit(&out);
  if (word == "null") {
    out.vt = VT_BSTR;
    out.bstrVal = nullptr;
    return true;
  }
  if (word.size() >= 2 && word.front() == '"') {
    out.vt = VT_BSTR;
    out.bstrVal = Platform::BstrFromAnsi(word.substr(1, word.size() - 2).c_str());
    return true;
  }
  if (!word.empty() && word[0] == '@') {
    IDispatch* object = Find(client, word.substr(1));
    if (!object) return false;
    object->AddRef();
    out.vt = VT_DISPATCH;
    out.pdispVal = object;
    return true;
  }
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end) return false;
  out.vt = VT_I4;
  out.lVal = static_cast<LONG>(value);
  return true;
}

void Print(const std::string& member, HRESULT hr, const VARIANT& value) {
  std::printf("%s 0x%08X", member.c_str(), static_cast<unsigned>(hr));
  if (value.vt == VT_I4 || value.vt == VT_INT) std::printf(" %d", static_cast<int>(value.lVal));
  if (value.vt == VT_BSTR && !value.bstrVal) std::printf(" null");
  if (value.vt == VT_BSTR && value.bstrVal) std::printf(" \"%s\"", Platform::AnsiFromBstr(value.bstrVal).c_str());
  if (value.vt == VT_DISPATCH) std::printf(" %s", value.pdispVal ? "object" : "nothing");
  std::printf("\n");
  std::fflush(stdout);
}

bool Run(Client& client, const std::vector<std::string>& words) {
  if (words[0] == "exit") {
    std::fflush(stdout);
    _exit(0);
  }
  if (words[0] == "release") {
    if (words.size() != 2) return false;
    IDispatch* object = Find(client, words[1]);
    if (!object || words[1] == "root") return false;
    object->Release();
    client.objects.erase(words[1]);
    return true;
  }
  if (words[0] == "hold") {
    while (client.connection->Serve(1000)) {
    }
    return true;
  }
  std::size_t at = 0;
  std::string assign;
  if (words.size() >= 2 && words[1] == "=") {
    assign = words[0];
    at = 2;
  }
  WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
  if (words[at] == "put") {
    flags = DISPATCH_PROPERTYPUT;
    ++at;
  }
  if (words.size() < at + 2) return false;
  IDispatch* target = Find(client, words[at]);
  if (!target) return false;
  const std::string member = words[at + 1];
  std::vector<VARIANT> args;
  for (std::size_t i = words.size(); i > at + 2; --i) {
    VARIANT value;
    if (!ToVariant(client, words[i - 1], value)) return false;
    args.push_back(value);
  }
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{args.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr, static_cast<UINT>(args.size()),
                    flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = Platform::InvokeByName(target, member.c_str(), flags, &params, &result);
  for (VARIANT& arg : args) VariantClear(&arg);
  Print(member, hr, result);
  if (!assign.empty() && result.vt == VT_DISPATCH && result.pdispVal) {
    if (IDispatch* old = Find(client, assign)) old->Release();
    client.objects[assign] = result.pdispVal;
    VariantInit(&result);
  }
  VariantClear(&result);
  return true;
}

// The host object of --server mode.
class Host final : public Platform::CountedDispatch<IDispatch> {
 public:
  explicit Host(const char* recordPath) : mRecord(std::fopen(recordPath, "a")) {}
  ~Host() override {
    if (game) game->Release();
    if (mRecord) std::fclose(mRecord);
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids || count != 1) return DISP_E_UNKNOWNNAME;
    const std::string name = Platform::AnsiFromUtf16(names[0], std::char_traits<char16_t>::length(names[0]));
    for (DISPID i = 0; i < 4; ++i) {
      if (name == kMembers[i]) {
        ids[0] = i + 1;
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (member < 1 || member > 4) return DISP_E_MEMBERNOTFOUND;
    if (result) VariantInit(result);
    const std::string name = kMembers[member - 1];
    const UINT count = params ? params->cArgs : 0;
    std::string line = name;
    // Arguments arrive last first.
    for (UINT i = count; i > 0; --i) {
      const VARIANT& arg = params->rgvarg[i - 1];
      if (arg.vt == VT_BSTR)
        line += " \"" + Platform::AnsiFromBstr(arg.bstrVal) + "\"";
      else if (arg.vt == VT_I4 || arg.vt == VT_INT)
        line += " " + std::to_string(arg.lVal);
      else if (arg.vt == VT_DISPATCH)
        line += arg.pdispVal ? " object" : " nothing";
      else
        line += " ?";
    }
    if (mRecord) {
      std::fprintf(mRecord, "%s\n", line.c_str());
      std::fflush(mRecord);
    }
    if (refused.count(name)) return E_FAIL;
    if (name == "Attach" && count == 1 && params->rgvarg[0].vt == VT_DISPATCH && params->rgvarg[0].pdispVal) {
      if (game) game->Release();
      game = params->rgvarg[0].pdispVal;
      game->AddRef();
    }
    if (name == "OpenPage") opened = true;
    return S_OK;
  }

  static constexpr const char* kMembers[4] = {"Attach", "Shutdown", "OpenPage", "ClosePage"};
  std::set<std::string> refused;
  IDispatch* game = nullptr;
  bool opened = false;

 private:
  std::FILE* mRecord;
};

bool ReadScript(const char* path, std::vector<std::vector<std::string>>& lines) {
  std::ifstream script(path);
  if (!script) {
    std::fprintf(stderr, "com_script_client: cannot read %s\n", path);
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    std::vector<std::string> words;
    if (!Words(line, words)) {
      std::fprintf(stderr, "com_script_client: line %d: an unclosed text\n", number);
      return false;
    }
    if (!words.empty() && words[0][0] != '#') lines.push_back(words);
  }
  return true;
}

int Serve(const char* scriptPath, const char* recordPath) {
  std::vector<std::vector<std::string>> lines;
  if (!ReadScript(scriptPath, lines)) return 2;
  const char* fdText = std::getenv("QUILLON_COM_FD");
  if (!fdText) return 2;
  auto* host = new Host(recordPath);
  bool silent = false;
  std::size_t first = 0;
  for (; first < lines.size(); ++first) {
    if (lines[first][0] == "silent")
      silent = true;
    else if (lines[first][0] == "refuse" && lines[first].size() == 2)
      host->refused.insert(lines[first][1]);
    else
      break;
  }
  // The script's calls are recorded too, after the host calls before them.
  if (!std::freopen(recordPath, "a", stdout)) return 2;
  Platform::ComConnection connection(std::atoi(fdText), host);
  Client client;
  client.connection = &connection;
  int status = 0;
  if (!silent) {
    IDispatch* other = connection.GetRemoteRoot();
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (other) Platform::InvokeByName(other, "Ready", DISPATCH_METHOD, &none, &result);
    if (other) other->Release();
    while (!host->opened && connection.Serve(100)) {
    }
    if (host->opened && host->game) {
      host->game->AddRef();
      client.objects["root"] = host->game;
      for (std::size_t i = first; i < lines.size(); ++i) {
        if (!Run(client, lines[i])) {
          std::fprintf(stderr, "com_script_client: cannot run a line of the script\n");
          status = 2;
          break;
        }
      }
    }
  }
  while (connection.Serve(1000)) {
  }
  for (auto& [name, object] : client.objects)
    if (object) object->Release();
  connection.Close();
  host->Release();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--server") return Serve(argv[2], argv[3]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: com_script_client <fd> <script>\n");
    return 2;
  }
  std::ifstream script(argv[2]);
  if (!script) {
    std::fprintf(stderr, "com_script_client: cannot read %s\n", argv[2]);
    return 2;
  }
  Platform::ComConnection connection(std::atoi(argv[1]), nullptr);
  Client client;
  client.connection = &connection;
  client.objects["root"] = connection.GetRemoteRoot();
  int status = 0;
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    std::vector<std::string> words;
    if (!Words(line, words)) {
      std::fprintf(stderr, "com_script_client: line %d: an unclosed text\n", number);
      status = 2;
      break;
    }
    if (words.empty() || words[0][0] == '#') continue;
    if (!Run(client, words)) {
      std::fprintf(stderr, "com_script_client: line %d: cannot run it\n", number);
      status = 2;
      break;
    }
  }
  for (auto& [name, object] : client.objects)
    if (object) object->Release();
  connection.Close();
  return status;
}
