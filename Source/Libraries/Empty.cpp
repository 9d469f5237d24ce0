// Keeps the library target non-empty while its layer is still being filled.
namespace Libraries {
void EmptyTranslationUnitAnchor() {}
}  // namespace Libraries
