// content_gen: renders Lanebeat's built-in content from the committed sources in assets/.
//   content_gen song  <song.json> <out.wav> <out-chart.json>
//   content_gen cover <song.json> <out.svg>
//   content_gen sfx   <name> <out.wav>
//   content_gen meta  <tables-dir> <generated-dir> <song.json>...
#include "ChartBuilder.h"
#include "Composer.h"
#include "CoverArt.h"
#include "MetaBuilder.h"
#include "SongRenderer.h"
#include "SoundEffects.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A failure to create the directory throws and is reported by main; a failure to open or write the
// file comes back as false.
bool writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Returns 2, which tells a wrong command line apart from a failed job, which returns 1.
int usage() {
    std::cerr << "usage: content_gen song <song.json> <out.wav> <chart.json>\n"
                 "       content_gen cover <song.json> <out.svg>\n"
                 "       content_gen sfx <name> <out.wav>\n"
                 "       content_gen meta <tables-dir> <generated-dir> <song.json>...\n";
    return 2;
}

} // namespace

int run(const std::vector<std::string>& args);

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return run(args);
    } catch (const std::exception& e) {
        // A malformed table row or score ends the build step with the reason, not a crash.
        std::cerr << "content_gen: " << e.what() << "\n";
        return 1;
    }
}

// Each command checks its own argument count, so a known command with the wrong number of
// arguments falls through to usage. args[0] is the command itself, so song with its three
// arguments has size 4.
int run(const std::vector<std::string>& args) {
    if (args.empty()) {
        return usage();
    }
    const std::string& cmd = args[0];
    if (cmd == "song" && args.size() == 4) {
        const auto spec = content::loadSongSpec(args[1]);
        if (!spec) return 1;
        // One Score feeds both the audio and the chart, so their notes come from the same
        // composition.
        const content::Score score = content::compose(*spec);
        // writeWav16 does not create directories, so this has to come first.
        std::filesystem::create_directories(std::filesystem::path(args[2]).parent_path());
        if (!content::writeWav16(args[2], content::renderSong(*spec, score))) {
            std::cerr << "content_gen: cannot write " << args[2] << "\n";
            return 1;
        }
        // The audio is already on disk here; if the chart cannot be written, the exit code is 1
        // but the WAV stays.
        const auto chart = content::buildChart(*spec, score);
        if (!writeFile(args[3], content::chartToJson(chart).dump() + "\n")) {
            std::cerr << "content_gen: cannot write " << args[3] << "\n";
            return 1;
        }
        return 0;
    }
    if (cmd == "cover" && args.size() == 3) {
        const auto spec = content::loadSongSpec(args[1]);
        if (!spec) return 1;
        return writeFile(args[2], content::coverSvg(*spec)) ? 0 : 1;
    }
    if (cmd == "sfx" && args.size() == 3) {
        const auto sound = content::renderSoundEffect(args[1]);
        if (!sound) {
            std::cerr << "content_gen: unknown sound effect " << args[1] << "\n";
            return 1;
        }
        std::filesystem::create_directories(std::filesystem::path(args[2]).parent_path());
        return content::writeWav16(args[2], *sound) ? 0 : 1;
    }
    if (cmd == "meta" && args.size() >= 4) {
        content::MetaInputs in;
        in.tablesDir = args[1];
        in.outDir = args[2];
        // Songs start at argument 3. One that fails to load stops the command before buildMeta
        // runs, so no output is touched for a partial list.
        for (std::size_t i = 3; i < args.size(); ++i) {
            auto spec = content::loadSongSpec(args[i]);
            if (!spec) return 1;
            in.songs.push_back(std::move(*spec));
        }
        return content::buildMeta(in) ? 0 : 1;
    }
    return usage();
}
