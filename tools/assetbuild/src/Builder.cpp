/*
 * Decides which jobs need running by comparing a hash of each job's inputs with the one saved by
 * the previous run. Files that only old jobs wrote are deleted first, then the remaining jobs are
 * shared out among threads, and the new state is saved once all threads have ended. Jobs run in no
 * fixed order, so none may depend on another's output.
 */
#include "Builder.h"

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "Util.h"

namespace assetbuild {
namespace {

constexpr const char* kStateFile = ".assetbuild-state";
// This text seeds every job's hash, so changing it rebuilds everything. That is needed when the
// code draws differently from unchanged inputs.
constexpr const char* kToolVersion = "assetbuild-4";

struct Entry {
    std::string hash;
    std::vector<std::string> outputs;
};

// A missing state file yields an empty map, so every job counts as new.
std::map<std::string, Entry> LoadState(const std::filesystem::path& root) {
    std::map<std::string, Entry> state;
    std::ifstream in(root / kStateFile);
    std::string line;
    // Lines: id \t hash \t output \t output ...
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string part;
        while (std::getline(ss, part, '\t')) f.push_back(part);
        if (f.size() < 2) continue;
        Entry e{f[1], {f.begin() + 2, f.end()}};
        state[f[0]] = e;
    }
    return state;
}

}  // namespace

BuildResult RunJobs(std::vector<Job> jobs, const std::filesystem::path& root, unsigned threads) {
    BuildResult result;
    std::filesystem::create_directories(root);
    auto old = LoadState(root);
    std::map<std::string, Entry> next;
    std::set<std::string> ids;
    std::vector<size_t> todo;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        // Only the first job with an id is kept; a repeat is reported and never queued.
        if (!ids.insert(job.id).second) {
            result.errors.push_back("two jobs make " + job.id);
            continue;
        }
        std::string hash = std::to_string(Fnv1a(job.inputs, Fnv1a(kToolVersion)));
        bool fresh = false;
        // Equal hashes are not enough: the output list must match too, and each file must still
        // exist, so deleting one output by hand brings its job back.
        if (auto it = old.find(job.id); it != old.end() && it->second.hash == hash && it->second.outputs == job.outputs) {
            fresh = true;
            for (const auto& out : job.outputs)
                if (!std::filesystem::exists(root / out)) fresh = false;
        }
        next[job.id] = Entry{fresh ? hash : "", job.outputs};
        if (fresh) ++result.skipped;
        else todo.push_back(i);
        next[job.id].hash = hash;
    }
    // Remove what stale jobs wrote and no current job writes.
    std::set<std::string> live;
    // The live set covers all current jobs before anything is deleted, so a file that moved from
    // one job id to another survives.
    for (const auto& [id, e] : next) live.insert(e.outputs.begin(), e.outputs.end());
    for (const auto& [id, e] : old)
        for (const auto& out : e.outputs)
            if (!live.count(out) && std::filesystem::remove(root / out)) ++result.removed;

    std::atomic<size_t> cursor{0};
    std::mutex mutex;
    std::set<std::string> failed;
    auto worker = [&] {
        // fetch_add hands each index to exactly one thread, so no two threads touch the same job.
        for (size_t k; (k = cursor.fetch_add(1)) < todo.size();) {
            Job& job = jobs[todo[k]];
            try {
                job.run(root);
            } catch (const std::exception& e) {
                // The mutex guards the error list and the failed set, the only containers the
                // workers change together.
                std::lock_guard lock(mutex);
                result.errors.push_back(job.id + ": " + e.what());
                failed.insert(job.id);
            }
        }
    };
    unsigned n = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(todo.size())));
    std::vector<std::thread> pool;
    // The calling thread works too, so one thread fewer is started: a limit of 8 with 3 jobs gives
    // n = 3 and two new threads. With nothing to do, n is 1 and none start.
    for (unsigned t = 0; t + 1 < n; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    result.built = static_cast<int>(todo.size() - failed.size());

    std::ostringstream state;
    for (const auto& [id, e] : next) {
        if (failed.count(id)) continue;  // a failed job is retried next time
        state << id << '\t' << e.hash;
        for (const auto& out : e.outputs) state << '\t' << out;
        state << '\n';
    }
    WriteFileAtomically(root / kStateFile, state.str());
    return result;
}

}  // namespace assetbuild
