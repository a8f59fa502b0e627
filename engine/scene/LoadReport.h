#pragma once
// What went wrong while reading designer data: each problem names the file, the object path
// and the field, so the designer can find it.

#include <string>
#include <vector>

namespace engine {

struct LoadProblem
{
    std::string file;
    std::string objectPath;   // may be empty (a problem of the whole file)
    std::string field;        // may be empty
    std::string message;

    std::string ToString() const;
};

class LoadReport
{
public:
    // Each part is cut to a readable length: names and keys may come from the file itself.
    void Add(LoadProblem problem);
    bool HasProblems() const { return !problems.empty(); }
    const std::vector<LoadProblem>& Problems() const { return problems; }
    // Logs every problem as an error line.
    void LogAll() const;
    std::string ToString() const;

private:
    std::vector<LoadProblem> problems;
};

} // namespace engine
