#pragma once
// Integer player preferences (current dig layer, door state, sound and haptics switches), kept in
// their own table of the save store's database, so they share its crash safety. Every set is its
// own committed transaction: it survives the process being killed right after it returns (a power
// cut may still lose the last few; see the design note in StoreDatabase.cpp).
// Bound to the current persistent data folder like SaveStore; when the database can't be opened,
// reads answer their defaults and sets answer false. Main thread only.

#include <string_view>

namespace engine {

class Preferences
{
public:
    static bool HasKey(std::string_view key);
    // The stored integer, or `defaultValue` when the key is absent (or its value is unreadable,
    // which is logged).
    static int GetInt(std::string_view key, int defaultValue = 0);
    // False, with an error line, when the value could not be stored.
    static bool SetInt(std::string_view key, int value);
    // True when the store is usable and the key is gone (absent or removed).
    static bool DeleteKey(std::string_view key);
};

} // namespace engine
