// A stand-in for the outside online front end: drives the object the other
// end of a connection exports, from a script of calls.
//
//   com_script_client <fd> <script>
//
// fd is a connected stream socket; the other side's root object is "root".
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
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Com/ComChannel.h"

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

}  // namespace

int main(int argc, char** argv) {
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
