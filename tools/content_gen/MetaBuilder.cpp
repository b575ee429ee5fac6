/*
 * Builds the game's data files from the song list and the hand-written JSON tables: indexed
 * tables, song catalogue, address list, manifest, roads, cars and SVG images. buildMeta composes
 * each song to get its timing, fills the generated tables, has makeTable index and check the full
 * set, and only then starts writing. The address list and the manifest parts grow along the way,
 * so they are written last. The checks on songs, tables and regions end the run before the first
 * write; after that, a failed write clears ok and the remaining writes are skipped.
 */
#include "MetaBuilder.h"

#include "CarModels.h"
#include "Composer.h"
#include "ChartBuilder.h"
#include "Roads.h"
#include "SoundEffects.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <tuple>

namespace content {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Every table of the document, in its fixed order.
const std::vector<std::string>& tableNames() {
    // This is also the order of the tables in allInOne.json, since buildMeta walks the list and
    // ordered_json keeps insertion order. A name added here needs a source file or generated rows,
    // or buildMeta fails.
    static const std::vector<std::string> names = {
        "AAKey", "AwardGift", "PostData", "AwardConfig", "WebUrlPath", "localClip", "localCover",
        "localMusicJson", "MusicTable", "ComTest", "valueExample", "arrayExample", "enumExample",
        "linkExample", "objectExample", "MoveBlockNum", "languageType", "language", "CarTrans", "Cars"};
    return names;
}

bool writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "content_gen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool writeJson(const fs::path& path, const ordered_json& doc) {
    return writeText(path, doc.dump(1) + "\n");
}

std::optional<ordered_json> readJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "content_gen: cannot open " << path << "\n";
        return std::nullopt;
    }
    // With exceptions turned off, bad JSON gives a discarded value, so the message can name the
    // file.
    auto doc = ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        std::cerr << "content_gen: " << path << " is not valid JSON\n";
        return std::nullopt;
    }
    return doc;
}

// Builds a table object: rows plus the "id"/"index" and "name" indexes.
std::optional<ordered_json> makeTable(const std::string& name, const ordered_json& rows) {
    // Both start as empty objects, so a table whose rows have neither column still gets both keys.
    ordered_json intKeys = ordered_json::object();
    ordered_json stringKeys = ordered_json::object();
    const std::string intColumn = name == "Cars" ? "index" : "id";
    const std::string intField = name == "Cars" ? "Index" : "Id";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row.contains(intField)) {
            const std::string key = std::to_string(row[intField].get<long long>());
            if (intKeys[intColumn].contains(key)) {
                std::cerr << "content_gen: table " << name << " repeats " << intColumn << " " << key << "\n";
                return std::nullopt;
            }
            // Maps the key to the row's position in Data, not to the row itself: Id 7 in the first
            // row gives "7": 0. A repeated key would hide the earlier row, hence the check above.
            intKeys[intColumn][key] = i;
        }
        if (row.contains("Name") && row["Name"].is_string()) {
            const std::string key = row["Name"].get<std::string>();
            if (stringKeys["name"].contains(key)) {
                std::cerr << "content_gen: table " << name << " repeats name " << key << "\n";
                return std::nullopt;
            }
            stringKeys["name"][key] = i;
        }
    }
    return ordered_json{{"Data", rows}, {"IntKeys", intKeys}, {"StringKeys", stringKeys}};
}

std::string remoteUrl(const SongSpec& s, const std::string& kind, const std::string& ext) {
    return layout::kCdnBase + "/RKVL_Games/" + s.region() + "/" + kind + "/" + s.file + ext;
}

// No slash is added after kContentServer, unlike kCdnBase in remoteUrl, so the constant has to end
// with one.
std::string contentServerPath(const SongSpec& s, const std::string& kind, const std::string& ext) {
    return layout::kContentServer + "RKVL_Games/" + s.region() + "/" + kind + "/" + s.file + ext;
}

// Previews start where the first chorus does.
std::string previewMs(const Score& score) {
    for (const auto& sec : score.sections) {
        if (sec.kind == "chorus") {
            // Seconds become whole milliseconds as text, cut and not rounded: a chorus at 32.5
            // gives 32500. A score without a chorus gives 0, the start of the song.
            return std::to_string(static_cast<long long>(sec.start * 1000.0));
        }
    }
    return "0";
}

// order is the song's place in the sorted list, counted from 0. Places 0 and 1 are free and the
// rest cost 300, so a change in sorting also changes which songs are free. A style not in the map
// is used as its own label.
ordered_json catalogueRecord(const SongSpec& s, const Score& score, std::size_t order) {
    static const std::map<std::string, std::string> genres = {
        {"synthwave", "Synthwave"}, {"house", "House"}, {"lofi", "Lo-fi"}, {"dnb", "Drum and bass"},
        {"rock", "Rock"}, {"breakbeat", "Breakbeat"}, {"halftime", "Half-time"}};
    const auto genre = genres.count(s.style) ? genres.at(s.style) : s.style;
    // The fraction is dropped before the comparison, so 99.9 counts as 99 and is slow; 100 to 139
    // is medium and 140 upwards fast.
    const int bpm = static_cast<int>(s.bpm);
    const std::string speed = bpm < 100 ? "slow" : (bpm < 140 ? "medium" : "fast");
    return {{"musicId", s.id},
            {"orderNumber", std::to_string(order + 1)},
            {"musicName", s.title},
            {"singerName", s.artist},
            {"coverFile", remoteUrl(s, "fm", ".png")},
            {"style", genre},
            {"musicFile", remoteUrl(s, "bgm", ".mp3")},
            {"unlockType", order < 2 ? "Free" : "coin,video"},
            {"unlockCost", order < 2 ? "0" : "300"},
            {"ex_show", ""},
            {"ex_listen", previewMs(score)},
            {"ex_level", s.level},
            {"ex_tag1_genre", genre},
            {"ex_tag2_speed", speed},
            {"ex_tag3_scene", "night drive"},
            {"ex_tag4_mood", s.scale == "major" || s.scale == "mixolydian" ? "bright" : "moody"},
            {"ex_tag5_language", "instrumental"},
            {"ex_ItemId", s.id},
            {"ex_copyright", "Lanebeat original"},
            {"json_qvtr", remoteUrl(s, "json", ".json")},
            {"ex_newjson", ""},
            {"musicData", ""}};
}

} // namespace

bool buildMeta(const MetaInputs& in) {
    const fs::path out = in.outDir;
    const fs::path res = out / layout::kResources;
    std::vector<SongSpec> songs = in.songs;
    // Catalogue order: built-in songs first, then the downloadable ones, each by id.
    std::sort(songs.begin(), songs.end(), [](const SongSpec& a, const SongSpec& b) {
        // false sorts before true, which puts the built-in songs first. With distinct ids the
        // result does not depend on the order of the arguments.
        return std::tie(a.remote, a.id) < std::tie(b.remote, b.id);
    });

    // Song catalogue, manifest and the built-in file tables.
    ordered_json catalogue = ordered_json::array();
    ordered_json manifestSongs = ordered_json::array();
    ordered_json clipRows = ordered_json::array(), coverRows = ordered_json::array(), jsonRows = ordered_json::array();
    ordered_json addresses = ordered_json::array();
    std::set<std::string> regions;
    std::set<std::string> fileNames;
    double longest = 0.0;
    // Counts built-in songs only. The clip, cover and JSON rows of one song share the same Id.
    int rowId = 1;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const SongSpec& s = songs[i];
        // The file name is the last part of the song's URLs and asset paths, so a repeat could
        // make two songs share the same files.
        if (!fileNames.insert(s.file).second) {
            std::cerr << "content_gen: file name " << s.file << " is used twice\n";
            return false;
        }
        const Score score = compose(s);
        longest = std::max(longest, score.duration);
        regions.insert(s.region());
        catalogue.push_back(catalogueRecord(s, score, i));
        const auto chart = buildChart(s, score);
        ordered_json entry = {{"id", s.id},
                              {"file", s.file},
                              {"title", s.title},
                              {"level", s.level},
                              {"bpm", s.bpm},
                              {"remote", s.remote},
                              {"durationMs", static_cast<long long>(score.duration * 1000.0)},
                              {"lastNoteMs", chart.empty() ? 0 : chart.back().timeMs},
                              {"notes", chart.size()},
                              {"server", {{"audio", contentServerPath(s, "bgm", ".mp3")},
                                          {"cover", contentServerPath(s, "fm", ".png")},
                                          {"chart", contentServerPath(s, "json", ".json")}}}};
        // Only built-in songs get table rows, addresses and a builtIn entry; a remote song appears
        // just in the catalogue and the manifest.
        if (!s.remote) {
            const std::string audio = layout::kAddressRoot + "Music/" + s.file + ".mp3";
            const std::string cover = layout::kAddressRoot + "Cover/" + s.file + ".png";
            const std::string chartPath = layout::kAddressRoot + "Json/" + s.file + ".json";
            clipRows.push_back({{"Id", rowId}, {"Name", s.file + ".mp3"}, {"LoadPath", audio}, {"InAALable", "US"}});
            coverRows.push_back({{"Id", rowId}, {"Name", s.file + ".png"}, {"LoadPath", cover}, {"InAALable", "US"}});
            jsonRows.push_back({{"Id", rowId}, {"Name", s.file + ".json"}, {"LoadPath", chartPath}, {"InAALable", "US"}});
            ++rowId;
            for (const auto& path : {audio, cover, chartPath}) {
                addresses.push_back({{"address", path}, {"file", path}, {"labels", {"US"}}});
            }
            entry["builtIn"] = {{"audio", audio}, {"cover", cover}, {"chart", chartPath}};
        }
        manifestSongs.push_back(entry);
    }

    // Hand-written tables, then the generated ones.
    std::map<std::string, ordered_json> rows;
    for (const auto& name : tableNames()) {
        const fs::path src = fs::path(in.tablesDir) / (name + ".json");
        // Generated tables may have no source file, so a gap is fine at this point; a table still
        // without rows is reported further down.
        if (!fs::exists(src)) {
            continue;
        }
        auto doc = readJson(src);
        if (!doc || !doc->is_array()) {
            std::cerr << "content_gen: " << src << " must hold an array of rows\n";
            return false;
        }
        rows[name] = *doc;
    }
    // The language source is compact: {id, name, zh, en}.
    if (rows.count("language")) {
        ordered_json expanded = ordered_json::array();
        // at throws if a row lacks one of the four fields, which ends the run through the handler
        // in main.
        for (const auto& r : rows["language"]) {
            expanded.push_back({{"Id", r.at("id")}, {"Name", r.at("name")},
                                {"Chinese", {{"StringValue", r.at("zh")}}}, {"English", {{"StringValue", r.at("en")}}}});
        }
        rows["language"] = expanded;
    }
    // Assigned after loading, so generated rows replace a source file of the same name.
    rows["localClip"] = clipRows;
    rows["localCover"] = coverRows;
    rows["localMusicJson"] = jsonRows;
    // Localpath is the catalogue's path without extension; the file is written below from the same
    // constant with .json added.
    rows["MusicTable"] = ordered_json::array({{{"Id", 1}, {"Name", "all"}, {"Pt", "json"}, {"Localpath", layout::kCatalogResource}}});
    ordered_json tables = ordered_json::object();
    for (const auto& name : tableNames()) {
        if (!rows.count(name)) {
            std::cerr << "content_gen: table " << name << " has no source in " << in.tablesDir << "\n";
            return false;
        }
        auto table = makeTable(name, rows[name]);
        if (!table) {
            return false;
        }
        tables[name] = *table;
    }
    // The region is part of each song's URLs, so every region in use must be found by name in
    // WebUrlPath. The check needs the finished index, so it follows makeTable.
    for (const auto& region : regions) {
        if (!tables["WebUrlPath"]["StringKeys"]["name"].contains(region)) {
            std::cerr << "content_gen: region " << region << " has no WebUrlPath row\n";
            return false;
        }
    }

    // First write of the run. From here on ok guards each write, so after a failure the rest are
    // skipped while the lists are still filled.
    bool ok = writeJson(res / "TableTool/allInOne.json", tables) &&
              writeJson(res / (layout::kCatalogResource + ".json"), catalogue);

    // Sound effects: rendering them again is cheap and gives their exact lengths.
    ordered_json soundList = ordered_json::array();
    for (const auto& name : soundEffectNames()) {
        const std::string path = layout::kAddressRoot + "Sound/" + name + ".mp3";
        addresses.push_back({{"address", path}, {"file", path}, {"labels", {"Sound"}}});
        const auto sound = renderSoundEffect(name);
        // Multiplying before dividing keeps the fraction in whole-number arithmetic: 22050 frames
        // give 500 ms, where dividing first would give 0. A name that renders nothing is listed
        // with 0.
        const auto ms = sound ? static_cast<long long>(sound->frames() * 1000 / kSampleRate) : 0;
        soundList.push_back({{"name", name}, {"path", path}, {"durationMs", ms}});
    }
    // Probe asset of the US content pack (the only pack this build carries).
    const std::string probe = layout::kAddressRoot + "Probe/US.txt";
    ok = ok && writeText(out / probe, "US\n");
    addresses.push_back({{"address", probe}, {"file", probe}, {"labels", {"US"}}});

    // Roads.
    const double needed = requiredRoadLength(std::max(longest, kLongestSongSeconds));
    ordered_json roadList = ordered_json::array();
    for (int r = 0; r < kRoadCount; ++r) {
        const json road = roadSpline(r, needed);
        // The file name comes from the road itself, so two roads with one name would overwrite
        // each other.
        const std::string path = layout::kAddressRoot + "Road/" + road["name"].get<std::string>() + ".json";
        ok = ok && writeJson(out / path, road);
        addresses.push_back({{"address", path}, {"file", path}, {"labels", {"Road"}}});
        roadList.push_back({{"path", path}, {"polylineLength", polylineLength(road)}});
    }

    // Cars: 0-2 are built-in resources, 3-6 come by address with their result-screen variants.
    ordered_json batch = ordered_json::array();
    for (int c = 0; c < kCarCount; ++c) {
        for (const bool variant : {false, true}) {
            // The variant adds a 1 to the name: car 3 gives car_3 and car_31.
            const std::string name = "car_" + std::to_string(c) + (variant ? "1" : "");
            const json model = carModel(c, variant);
            if (c < 3) {
                ok = ok && writeJson(res / ("Cars/" + name + ".json"), model);
            } else {
                const std::string file = layout::kAddressRoot + "Car/" + name + ".json";
                // The address differs from the file here, unlike in the other entries, so the
                // batch must list the address and the catalogue must carry both.
                const std::string address = "Assets/_A/Car/" + name + ".prefab";
                ok = ok && writeJson(out / file, model);
                addresses.push_back({{"address", address}, {"file", file}, {"labels", {"Car"}}});
                batch.push_back(address);
            }
        }
        ok = ok && writeText(out / ("work/svg/carImg_" + std::to_string(c) + ".svg"), carImageSvg(c));
    }
    ok = ok && writeText(out / "work/svg/carImg_wait.svg", carWaitSvg());
    for (const std::string grade : {"C", "B", "A", "S", "SS"}) {
        ok = ok && writeText(out / ("work/svg/PJ_" + grade + ".svg"), gradeBadgeSvg(grade));
    }
    // A list of batches with a single batch in it: the addresses of both forms of cars 3 and up,
    // in build order.
    ok = ok && writeJson(res / "Data/SO_AADownloadBatch.json", {{"DownLoadBatchList", ordered_json::array({batch})}});
    ok = ok && writeJson(res / "QuenorTamrelTool_AppConfig.json",
                         {{"CHANNEL", "ZorGoogle"}, {"VERSION", "1.0.0"}, {"BUILD_TYPE", "Release"}, {"BUILD_DATE_TIME", "230830"}});
    // Has to follow the songs, sounds, probe, roads and cars, which all add to addresses.
    ok = ok && writeJson(out / "Catalogue/catalog.json", {{"version", "1"}, {"entries", addresses}});
    // longestSongMs is the real longest song, while requiredRoadLength may rest on the larger
    // kLongestSongSeconds.
    ok = ok && writeJson(out / "content_manifest.json",
                         {{"songs", manifestSongs}, {"roads", roadList}, {"requiredRoadLength", needed},
                          {"longestSongMs", static_cast<long long>(longest * 1000.0)}, {"soundEffects", soundList}});
    return ok;
}

} // namespace content
