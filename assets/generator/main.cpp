// Writes the whole asset pack from the manifest, in parallel:
//   pipfruit_pack --manifest FILE --out DIR --stamp FILE [--voices DIR] [--jobs N]
// Every voice is made once per language table in the voices folder (by
// default the one beside the manifest).
// Every file is written under a temporary name and renamed when complete, so
// a failed or interrupted run never leaves a half-written asset.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "assets/generator/Languages.h"
#include "assets/generator/Manifest.h"
#include "assets/generator/Media.h"
#include "assets/generator/Particles.h"
#include "assets/generator/Pictures.h"
#include "assets/generator/Skeletons.h"

namespace fs = std::filesystem;
using namespace pack;

namespace {

// A jobs value of 0 means the option was not given, and main then picks the number of threads
// itself. The parser cannot store 0 from the command line, since it raises the value to at least
// 1.
struct Options {
    std::string manifest, out, stamp, voices;
    unsigned jobs = 0;
};

// Arguments are read as pairs of key and value, so with the program name argc must be odd:
// "--manifest m --out" makes argc 4 and is refused by the last line, although the loop simply
// stops before the lone key. An option given twice keeps its last value. For --jobs, "0" and text
// that is no number both become 1.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--manifest") o.manifest = value;
        else if (key == "--out") o.out = value;
        else if (key == "--stamp") o.stamp = value;
        else if (key == "--voices") o.voices = value;
        else if (key == "--jobs") o.jobs = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
        else return false;
    }
    return argc % 2 == 1 && !o.manifest.empty() && !o.out.empty() && !o.stamp.empty();
}

// The stream is closed before it is tested, because buffered bytes may only reach the disk, and
// fail to, at the close. The error text is touched only on failure.
bool writeText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    f.close();
    if (!f) error = "cannot write " + path;
    return static_cast<bool>(f);
}

bool isMedia(Kind k) { return k == Kind::Voice || k == Kind::Sound || k == Kind::Music; }

// One file of the pack: an entry, and for a voice the language saying it.
struct Job {
    const Entry* entry = nullptr;
    const Language* language = nullptr;
    std::string file;   // inside the pack
};

// The jobs hold pointers into both vectors, so these must outlive the jobs and must not grow or
// move meanwhile; main keeps them const. Three voices, two pictures and two languages give 3 * 2 +
// 2 = 8 jobs, and with no language a voice gives none.
std::vector<Job> jobsFor(const std::vector<Entry>& entries, const std::vector<Language>& languages) {
    std::vector<Job> jobs;
    for (const Entry& e : entries) {
        if (e.kind != Kind::Voice) jobs.push_back({&e, nullptr, e.file});
        else
            for (const Language& l : languages) jobs.push_back({&e, &l, voiceFolder(l.code) + e.file});
    }
    return jobs;
}

// Makes the file under its temporary name only; renaming it is the worker's part. It runs on
// several threads at once, so it works on its own arguments and shares nothing that it changes.
bool makeOne(const Job& job, const Tools& tools, const std::string& temp, std::string& error) {
    const Entry& e = *job.entry;
    switch (e.kind) {
        case Kind::Picture:
        case Kind::Photo: return makePicture(e, temp, error);
        case Kind::Voice: return makeVoice(tools, *job.language, e, temp, temp, error);
        case Kind::Sound:
        case Kind::Music: return makeSound(tools, e, temp, temp, error);
        case Kind::Particles: {
            const auto text = particlePlist(e.recipe, error);
            return text && writeText(temp, *text, error);
        }
        case Kind::Skeleton:
        case Kind::Atlas: {
            const std::string animal = e.recipe.value("name", "");
            const auto text = e.kind == Kind::Skeleton ? skeletonJson(animal) : atlasJson(animal);
            if (!text) error = "unknown animal '" + animal + "'";
            return text && writeText(temp, *text, error);
        }
    }
    // A kind without a case above ends here as a failure.
    return false;
}

}  // namespace

// Returns 2 for a wrong command line, 1 for any other failure and 0 once the stamp is written.
int main(int argc, char** argv) {
    Options opt;
    if (!parseOptions(argc, argv, opt)) {
        std::cerr << "usage: pipfruit_pack --manifest FILE --out DIR --stamp FILE [--voices DIR] [--jobs N]\n";
        return 2;
    }
    std::ifstream in(opt.manifest, std::ios::binary);
    if (!in) {
        std::cerr << "pipfruit_pack: cannot read the manifest " << opt.manifest << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const std::vector<Entry> entries = parseManifest(text.str(), errors);
    // For the manifest "assets/pack.json" the default is "assets/voices".
    if (opt.voices.empty()) opt.voices = (fs::path(opt.manifest).parent_path() / "voices").string();
    const std::vector<Language> languages = readLanguages(opt.voices, entries, errors);
    const std::vector<Job> jobs = jobsFor(entries, languages);
    // Faults of the manifest and of the language tables are gathered first, so one run reports
    // them all before anything on disk is touched.
    if (!errors.empty()) {
        for (const auto& e : errors) std::cerr << "pipfruit_pack: " << e << "\n";
        return 1;
    }
    Tools tools;
    // The tools are looked up only when an entry needs them, so a pack of pictures alone can be
    // made without them. The empty Tools is then never read, as makeOne passes it on for media
    // kinds only.
    if (std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return isMedia(e.kind); })) {
        std::string missing;
        const auto found = findTools(missing);
        if (!found) {
            std::cerr << "pipfruit_pack: cannot make the sounds: " << missing << "\n";
            return 1;
        }
        tools = *found;
    }
    std::error_code ec;
    fs::create_directories(opt.out, ec);
    for (const Language& l : languages)
        if (!ec) fs::create_directories(opt.out + "/" + voiceFolder(l.code), ec);
    if (ec) {
        std::cerr << "pipfruit_pack: cannot create the folders of " << opt.out << ": " << ec.message() << "\n";
        return 1;
    }
    // The old stamp goes before any work starts and the new one is written last, so a run that
    // fails from here on leaves no stamp claiming a finished pack.
    fs::remove(opt.stamp, ec);

    // The shared counter hands each index to exactly one worker. With 3 jobs and 2 workers, 0, 1
    // and 2 are worked on, while 3 and 4 each end a worker.
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    const auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            const fs::path final = fs::path(opt.out) / job.file;
            // The temporary file lies in the folder of the final one, so the rename stays within
            // one file system. The index keeps the names of two jobs apart: job 7 for "a.png"
            // writes ".part-7-a.png". One left by an interrupted run is not a listed file, so the
            // sweep below removes it.
            const std::string temp =
                (final.parent_path() / (".part-" + std::to_string(i) + "-" + final.filename().string())).string();
            std::string error;
            bool ok = makeOne(job, tools, temp, error);
            if (ok && std::rename(temp.c_str(), final.c_str()) != 0) {
                ok = false;
                error = "cannot rename into " + final.string();
            }
            if (!ok) {
                std::remove(temp.c_str());
                // Only the error list needs the lock, as the workers share nothing else that they
                // change without an atomic.
                std::lock_guard<std::mutex> g(lock);
                errors.push_back(job.file + " (manifest line " + std::to_string(job.entry->line) + "): " + error);
            }
        }
    };
    // hardware_concurrency may return 0 when it does not know, which becomes 1 here; 16 cores
    // become 4. A number given with --jobs is not capped.
    const unsigned workers = opt.jobs ? opt.jobs : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t) threads.emplace_back(worker);
    // After the joins the errors can be read without the lock, and no thread is still drawing when
    // the caches are given back.
    for (auto& t : threads) t.join();
    // Drawing is over: give back the font caches, so leak checkers see only our own memory.
    cairo_debug_reset_static_data();
    FcFini();

    if (!errors.empty()) {
        // The order of the errors depends on thread timing; sorting makes the report repeatable.
        std::sort(errors.begin(), errors.end());
        for (const auto& e : errors) std::cerr << "pipfruit_pack: " << e << "\n";
        std::cerr << "pipfruit_pack: " << errors.size() << " of " << jobs.size() << " files failed\n";
        return 1;
    }
    // Files an older manifest or a dropped language listed would be found by
    // the game: they go, and so do the folders they leave empty.
    std::set<std::string> listed;
    for (const Job& job : jobs) listed.insert(job.file);
    // Paths are collected first and removed afterwards, so the folders do not change under the
    // iterator. Any file below the output folder that is not a job's is deleted, so nothing else
    // should be kept there.
    std::vector<fs::path> stale, folders;
    for (const auto& f : fs::recursive_directory_iterator(opt.out, ec)) {
        const std::string inPack = fs::relative(f.path(), opt.out, ec).generic_string();
        if (f.is_directory()) folders.push_back(f.path());
        else if (!listed.count(inPack)) stale.push_back(f.path());
    }
    for (const auto& f : stale) fs::remove(f, ec);
    // A folder is listed before those inside it, so going backwards empties "a/b" before "a" is
    // tested.
    for (auto f = folders.rbegin(); f != folders.rend(); ++f)
        if (fs::is_empty(*f, ec)) fs::remove(*f, ec);
    std::string error;
    // Written after the sweep, so a stamp kept inside the output folder is not swept away with the
    // stale files.
    if (!writeText(opt.stamp, std::to_string(jobs.size()) + " files\n", error)) {
        std::cerr << "pipfruit_pack: " << error << "\n";
        return 1;
    }
    std::cout << "pipfruit_pack: " << jobs.size() << " files, voices in " << languages.size() << " languages, in "
              << opt.out << "\n";
    return 0;
}
