// A gettext message catalog (.mo file): the translations of the place list's names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace places {

class MessageCatalog {
  public:
    // The catalog held in `bytes`; nullopt and the reason in `error` when they are not a
    // well-formed catalog of UTF-8 texts.
    static std::optional<MessageCatalog> Parse(std::string_view bytes, std::string& error);

    // The translation of `id` in `context` (empty for none); empty when there is none.
    std::string_view Translate(std::string_view context, std::string_view id) const;

  private:
    std::unordered_map<std::string, std::string> translations_;
};

}  // namespace places
