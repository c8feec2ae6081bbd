// The place options of vancal-facts and --stored, read once the whole command line is known.
#pragma once

#include <cstdio>

#include "tools/facts/option_table.h"
#include "tools/facts/options.h"

namespace facts {

// Reads --place or --place-name, --zone and the settings of the place's times from `texts`
// into `options`, after the days and their Hijri adjustment; false after one line on `err`,
// with the exit status in `options.failure`.
bool ReadPlace(const OptionTexts& texts, Options& options, std::FILE* err);

// Takes the city or place of the saver's settings for --stored, once the command line names
// none; false after one line on `err`.
bool UseStoredSite(const StoredSettings& stored, Options& options, std::FILE* err);

}  // namespace facts
