#pragma once
// What every fuzz program shares: a scratch folder of its own, a silent log and file writing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

// A fresh folder for this process, removed at exit.
const std::filesystem::path& ScratchFolder();
// A copy of the project's designer data in the scratch folder, made once, so an input may
// refer to the real templates and assets while it replaces one file.
const std::filesystem::path& DataCopy();
// Drops every log line: the readers report each bad input, and printing them slows the search.
void SilenceLog();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
std::string_view AsText(const uint8_t* data, size_t size);

} // namespace fuzz
