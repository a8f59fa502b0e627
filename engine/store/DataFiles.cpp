#include "engine/store/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "engine/store/PersistentData.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error)
{
    throw std::filesystem::filesystem_error(what, path, std::error_code(error != 0 ? error : EIO, std::generic_category()));
}

// Control bytes are spelled out, so a NUL in a name doesn't cut the message short.
std::string Printable(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string result;
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == 0x7f)
            result += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else
            result += static_cast<char>(c);
    }
    return result;
}

[[noreturn]] void Refuse(std::string_view fileName, const char* reason)
{
    throw std::invalid_argument("File name \"" + Printable(fileName) + "\" is refused: " + reason);
}

bool WriteAll(int fd, std::string_view text)
{
    const char* next = text.data();
    size_t left = text.size();
    while (left > 0)
    {
        ssize_t written = ::write(fd, next, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder's entry list is on disk too.
void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail("cannot open the folder to make the new file durable", file, errno);
    int result = ::fsync(fd);
    int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; there is nothing more to do on those.
    if (result != 0 && error != EINVAL && error != ENOTSUP)
        Fail("cannot make the new file durable", file, error);
}

bool IsInsideDataFolder(const std::filesystem::path& path)
{
    std::filesystem::path relative = path.lexically_normal().lexically_relative(PersistentData::Folder());
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::filesystem::path DataFiles::Resolve(std::string_view fileName)
{
    if (fileName.empty())
        Refuse(fileName, "it is empty");
    if (fileName.find('\0') != std::string_view::npos)
        Refuse(fileName, "it holds a NUL byte");
    // A separator on some systems and an ordinary character on others: refused so a name means the
    // same file everywhere.
    if (fileName.find('\\') != std::string_view::npos)
        Refuse(fileName, "it holds a backslash");
    std::filesystem::path name{std::string(fileName)};
    if (name.has_root_path())
        Refuse(fileName, "it is an absolute path; give a name inside the persistent data folder");
    for (const std::filesystem::path& part : name)
        if (part == "..")
            Refuse(fileName, "\"..\" would leave the persistent data folder");
    std::filesystem::path normal = name.lexically_normal();
    if (normal.empty() || normal == "." || !normal.has_filename())
        Refuse(fileName, "it names a folder, not a file");
    return PersistentData::Folder() / normal;
}

bool DataFiles::Exists(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::uintmax_t DataFiles::Length(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        Fail("cannot read the length of", path, errno);
    if (!S_ISREG(info.st_mode))
        Fail("not a file", path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    return static_cast<std::uintmax_t>(info.st_size);
}

std::string DataFiles::ReadText(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail("cannot open", path, errno);
    std::string text;
    char buffer[16384];
    for (;;)
    {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            Fail("cannot read", path, error);
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
}

std::ifstream DataFiles::OpenRead(const std::filesystem::path& path)
{
    if (!Exists(path))
    {
        std::error_code error;
        bool folder = std::filesystem::is_directory(path, error);
        Fail("cannot open", path, folder ? EISDIR : ENOENT);
    }
    errno = 0;
    std::ifstream stream(path, std::ios::binary);
    if (!stream.is_open())
        Fail("cannot open", path, errno);
    return stream;
}

void DataFiles::WriteText(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    if (IsInsideDataFolder(path))
    {
        std::error_code ignored;   // a folder that can't be made shows up as the open error below
        std::filesystem::create_directories(folder, ignored);
    }

    // Design note: one fixed temporary name per file (hidden, beside it) rather than a unique one,
    // so a crash mid-write leaves at most one stray file per target, reused by the next write.
    // Writers of one file are never concurrent here (main thread only).
    std::filesystem::path temporary = folder / ("." + path.filename().string() + ".tmp");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("cannot create the temporary file to write", path, errno);

    // Data on disk before the rename makes it visible; else a crash could expose an empty file.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0)
    {
        int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail("cannot write", path, error);
    }
    if (::close(fd) != 0)
    {
        int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot write", path, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot replace", path, error);
    }
    SyncFolder(folder, path);
}

void DataFiles::Create(const std::filesystem::path& path)
{
    WriteText(path, {});
}

void DataFiles::Delete(const std::filesystem::path& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        Fail("cannot delete", path, errno);
}

} // namespace engine
