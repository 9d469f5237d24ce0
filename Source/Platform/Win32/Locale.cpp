/*
 * Derives a Windows language id from the process environment and hands it out as hexadecimal text.
 * GetLocaleInfoA takes the name LocaleName finds, maps it through LanguageIdOfLocale and the two
 * tables, and falls back to US English when that gives 0.
 */
#include "Win32/Locale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr WORD kEnglishUnitedStates = 0x0409;

struct LanguageRow {
  const char* language;  // ISO 639
  WORD neutral;
};
struct TerritoryRow {
  const char* locale;  // language_TERRITORY
  WORD id;
};

constexpr LanguageRow kLanguages[] = {
    {"ar", 0x01}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09},
    {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10},
    {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"no", 0x14}, {"nb", 0x14}, {"pl", 0x15}, {"pt", 0x16},
    {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F},
};

constexpr TerritoryRow kTerritories[] = {
    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409}, {"en_IE", 0x1809},
    {"en_ZA", 0x1C09}, {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"fr_LU", 0x140C},
    {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"es_ES", 0x0C0A}, {"es_MX", 0x080A},
    {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"nl_NL", 0x0413}, {"nl_BE", 0x0813}, {"pt_BR", 0x0416}, {"pt_PT", 0x0816},
    {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"zh_TW", 0x0404}, {"zh_CN", 0x0804}, {"sv_SE", 0x041D}, {"da_DK", 0x0406},
    {"nb_NO", 0x0414}, {"fi_FI", 0x040B}, {"pl_PL", 0x0415}, {"ru_RU", 0x0419},
};

const char* LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset, so the search moves on to the next one.
    if (value && *value) return value;
  }
  return nullptr;
}

}  // namespace

WORD Platform::LanguageIdOfLocale(const char* name) {
  if (!name) return 0;
  // language[_territory][.codeset][@modifier]
  const std::string full(name, std::strcspn(name, ".@"));
  // "fr_CA.UTF-8@euro" has been cut to "fr_CA", which gives "fr" here. Without an underscore, find
  // answers npos and the whole name is the language.
  const std::string language = full.substr(0, full.find('_'));
  // The full name goes first because it is more exact: "fr_CA" gives 0x0C0C, while a French
  // territory not in the table falls through to 0x0C.
  for (const TerritoryRow& row : kTerritories)
    if (full == row.locale) return row.id;
  for (const LanguageRow& row : kLanguages)
    if (language == row.language) return row.neutral;
  return 0;
}

int GetLocaleInfoA(LCID, LCTYPE type, LPSTR data, int size) {
  if (type != LOCALE_ILANGUAGE || size < 0 || (size > 0 && !data)) {
    // An unsupported type is reported ahead of a bad buffer when both are wrong.
    SetLastError(type != LOCALE_ILANGUAGE ? ERROR_INVALID_FLAGS : ERROR_INVALID_PARAMETER);
    return 0;
  }
  WORD id = Platform::LanguageIdOfLocale(LocaleName());
  if (id == 0) id = kEnglishUnitedStates;
  char text[8];
  // snprintf does not count the terminator, hence the 1: 0x0409 becomes "0409" and needs 5 bytes.
  const int needed = std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(id)) + 1;
  // This comes before any write, so a size query may pass a null buffer.
  if (size == 0) return needed;
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(data, text, static_cast<std::size_t>(needed));
  return needed;
}
