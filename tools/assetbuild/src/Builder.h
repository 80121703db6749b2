#pragma once
// Runs asset jobs in parallel and only when their inputs changed since the last run. The state file
// in the output folder keeps, per job, a hash of its inputs and the files it wrote; outputs of jobs
// that no longer exist are removed so that renamed assets leave no ghosts behind.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetbuild {

struct Job {
    std::string id;                       // unique, e.g. "Art/Fish/GoldfishRedStriped"
    std::vector<std::string> outputs;     // files written, relative to the output root
    std::string inputs;                   // everything the result depends on (hashed)
    std::function<void(const std::filesystem::path& root)> run;
};

struct BuildResult {
    int built = 0;
    int skipped = 0;
    int removed = 0;
    std::vector<std::string> errors;
};

BuildResult RunJobs(std::vector<Job> jobs, const std::filesystem::path& root, unsigned threads);

}  // namespace assetbuild
