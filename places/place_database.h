// The city database: places with their coordinates and time zones, searched by Arabic or
// Latin name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace places {

// One city of the database. Names are UTF-8, without controls of direction
// (WithoutBidiControls).
struct Place {
    std::string name;         // the Arabic name where the database has one, else latinName
    std::string latinName;    // the database's own name
    std::string country;      // the country's Arabic name where the database has one
    std::string countryCode;  // ISO 3166 two-letter code
    double latitude = 0;      // degrees, north positive, -90 to 90
    double longitude = 0;     // degrees, east positive, -180 to 180
    std::string zone;         // IANA time zone, such as "Africa/Cairo"

    friend bool operator==(const Place&, const Place&) = default;
};

// The files the database is read from.
struct PlaceFiles {
    std::string locations;    // the place list, in the format of the weather library's data
    std::string arabicNames;  // its Arabic message catalog; may be absent, leaving Latin names
};

// The files of the installed data package, or those named by VANCAL_PLACES_LOCATIONS and
// VANCAL_PLACES_ARABIC_NAMES.
PlaceFiles InstalledPlaceFiles();

class PlaceDatabase {
  public:
    // Reads the database; nullopt and one line in `error` for a file missing, unreadable,
    // too large or not in its format. A city row that is wrong on its own is left out.
    static std::optional<PlaceDatabase> Load(const PlaceFiles& files, std::string& error);

    // The places whose Arabic or Latin name matches `text`, best first: the whole name, then
    // names that start with it, then names with a word that starts with it; among equals,
    // shorter names first, then national capitals, then in the database's order. Latin
    // letters match whatever their case and accents; Arabic ones whatever their harakat,
    // tatweel and alef form; controls of direction count for nothing. "Name, Where" (a Latin
    // or an Arabic comma) keeps the places whose country code is Where (two Latin letters),
    // or whose country's or state's name matches it as a name does; when the text matches
    // nothing, its last words are tried as Where without the comma ("London Ontario"). At
    // most `limit` places; the pointers live as long as the database.
    std::vector<const Place*> Search(std::string_view text, std::size_t limit = SIZE_MAX) const;

    // The first place Search gives; nullptr when nothing matches.
    const Place* BestMatch(std::string_view text) const;

    std::size_t Size() const { return entries_.size(); }
    // The place `index` of the database's order, 0 to Size() - 1.
    const Place& At(std::size_t index) const { return entries_[index].place; }

    // The cities of the list left out, each said with its line and what is wrong with it.
    const std::vector<std::string>& Skipped() const { return skipped_; }

  private:
    struct Entry {
        Place place;
        bool capital = false;
        std::string arabicKey, latinKey;  // the names as searches compare them
        // Where the place is, as a search's qualifier is compared with it.
        std::string codeKey, countryKeys[2], stateKeys[2];
    };
    // The places whose name matches the key `name` and, unless it is empty, whose country
    // or state matches the key `where`.
    std::vector<const Place*> Ranked(std::string_view name, std::string_view where,
                                     std::size_t limit) const;
    static bool IsIn(const Entry& entry, std::string_view where);

    std::vector<Entry> entries_;
    std::vector<std::string> skipped_;
};

}  // namespace places
