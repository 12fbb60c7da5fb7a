/*
 * Reads heightfields from JSON, keeps them by name and answers height queries on them. LoadAsset
 * tries the registry first, then reads the file, has Parse turn the text into data and hands that
 * to Register; Create builds data from code and ends in Register too. The registry owns what it
 * holds, and a Ref doesn't keep a terrain alive. Samples stay fractions in memory, and the height
 * queries multiply by size.y on the way out.
 */
#include "physics/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/Content.h"
#include "core/JsonPath.h"

namespace tf {

namespace {
// Each terrain sits in its own allocation, so a reference to one stays valid while other names are
// added.
std::unordered_map<std::string, std::unique_ptr<TerrainData>>& Registry() {
    static std::unordered_map<std::string, std::unique_ptr<TerrainData>> registry;
    return registry;
}

// "terrain/hills.json", "hills.json" and "hills" all give "hills", so they share one registry key.
// The result is a view into the caller's characters.
std::string_view StripJson(std::string_view name) {
    if (name.size() > 5 && name.substr(name.size() - 5) == ".json") {
        name.remove_suffix(5);
    }
    if (name.starts_with("terrain/")) {
        name.remove_prefix(8);
    }
    return name;
}

float Number(const Json& j, const JsonPath& p) {
    if (!j.is_number()) {
        throw LoadError(p, "expected a number, got " + JsonKind(j));
    }
    const double v = j.get<double>();
    if (!std::isfinite(v)) {
        throw LoadError(p, "expected a finite number");
    }
    return static_cast<float>(v);
}

int Resolution(const Json& j, const JsonPath& p) {
    if (!j.is_number_integer()) {
        throw LoadError(p, "expected a whole number of samples, got " + JsonKind(j));
    }
    const int64_t n = j.get<int64_t>();
    // Two samples are the fewest that make a cell; with one, the spacing size / (resolution - 1)
    // would divide by zero.
    if (n < 2 || n > 8193) {
        throw LoadError(p, "a terrain needs 2 to 8193 samples per side, got " + std::to_string(n));
    }
    return static_cast<int>(n);
}
}  // namespace

float TerrainData::GetHeight(int x, int z) const {
    if (heights.empty()) {
        return 0;
    }
    x = std::clamp(x, 0, resolutionX - 1);
    z = std::clamp(z, 0, resolutionZ - 1);
    // Rows run along x: with resolutionX = 3, sample (2, 1) is at 1 * 3 + 2 = 5.
    return heights[static_cast<size_t>(z) * static_cast<size_t>(resolutionX) +
                   static_cast<size_t>(x)] *
           size.y;
}

float TerrainData::GetInterpolatedHeight(float localX, float localZ) const {
    if (heights.empty() || resolutionX < 2 || resolutionZ < 2) {
        return 0;
    }
    const float gx = std::clamp(localX / size.x, 0.f, 1.f) * static_cast<float>(resolutionX - 1);
    const float gz = std::clamp(localZ / size.z, 0.f, 1.f) * static_cast<float>(resolutionZ - 1);
    // The cell index stops one short of the last sample so that x + 1 exists. With 5 samples over
    // a size.x of 10, localX = 10 gives gx = 4, x = 3 and u = 1, the far edge of the last cell.
    const int x = std::min(static_cast<int>(gx), resolutionX - 2);
    const int z = std::min(static_cast<int>(gz), resolutionZ - 2);
    const float u = gx - static_cast<float>(x);
    const float v = gz - static_cast<float>(z);
    const float h00 = GetHeight(x, z), h10 = GetHeight(x + 1, z);
    const float h01 = GetHeight(x, z + 1), h11 = GetHeight(x + 1, z + 1);
    // The cell's two triangles meet on the diagonal from (x + 1, z) to (x, z + 1).
    if (u + v <= 1.f) {
        return h00 + (h10 - h00) * u + (h01 - h00) * v;
    }
    // Measured back from the (x + 1, z + 1) corner. With h00, h10, h01, h11 = 0, 2, 4, 10 and u =
    // 0.75, v = 0.5 this gives 10 - 6 * 0.25 - 8 * 0.5 = 4.5. Both formulas agree on the diagonal,
    // so the surface has no step there.
    return h11 + (h01 - h11) * (1.f - u) + (h10 - h11) * (1.f - v);
}

float TerrainData::minHeight() const {
    if (heights.empty()) {
        return 0;
    }
    return *std::min_element(heights.begin(), heights.end()) * size.y;
}

float TerrainData::maxHeight() const {
    if (heights.empty()) {
        return 0;
    }
    return *std::max_element(heights.begin(), heights.end()) * size.y;
}

void TerrainData::Set(Vector3 newSize, int newResolutionX, int newResolutionZ,
                      std::vector<float> newHeights) {
    size = newSize;
    resolutionX = newResolutionX;
    resolutionZ = newResolutionZ;
    heights = std::move(newHeights);
    // Fits the samples to the grid: missing ones become 0, extra ones are dropped, and a negative
    // resolution counts as 0.
    heights.resize(static_cast<size_t>(std::max(resolutionX, 0)) *
                   static_cast<size_t>(std::max(resolutionZ, 0)));
    ++version_;
}

std::unique_ptr<TerrainData> TerrainData::Parse(std::string name, std::string_view text) {
    const JsonPath root;
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw LoadError(root, std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) {
        throw LoadError(root, "expected an object, got " + JsonKind(j));
    }
    for (const char* key : {"size", "resolution", "heights"}) {
        if (!j.contains(key)) {
            throw LoadError(root, std::string("missing \"") + key + "\"");
        }
    }
    auto data = std::make_unique<TerrainData>();
    data->name = std::move(name);

    const JsonPath sizePath = root.Key("size");
    const Json& size = j["size"];
    if (!size.is_array() || size.size() != 3) {
        throw LoadError(sizePath, "expected [x, y, z], got " + JsonKind(size));
    }
    for (int i = 0; i < 3; ++i) {
        data->size[i] = Number(size[static_cast<size_t>(i)], sizePath.Index(i));
        // Tested after narrowing to float, so 1e-50, which becomes 0, is refused too.
        // GetInterpolatedHeight divides by size.x and size.z.
        if (!(data->size[i] > 0)) {
            throw LoadError(sizePath.Index(i), "a terrain's size must be above 0");
        }
    }

    const JsonPath resPath = root.Key("resolution");
    const Json& res = j["resolution"];
    if (res.is_array()) {
        if (res.size() != 2) {
            throw LoadError(resPath, "expected n or [nx, nz]");
        }
        data->resolutionX = Resolution(res[0], resPath.Index(0));
        data->resolutionZ = Resolution(res[1], resPath.Index(1));
    } else {
        data->resolutionX = data->resolutionZ = Resolution(res, resPath);
    }

    const JsonPath hPath = root.Key("heights");
    const Json& h = j["heights"];
    const size_t expected =
        static_cast<size_t>(data->resolutionX) * static_cast<size_t>(data->resolutionZ);
    if (!h.is_array() || h.size() != expected) {
        throw LoadError(hPath, "expected " + std::to_string(expected) + " heights (" +
                                   std::to_string(data->resolutionX) + " x " +
                                   std::to_string(data->resolutionZ) + "), got " +
                                   (h.is_array() ? std::to_string(h.size()) : JsonKind(h)));
    }
    data->heights.resize(expected);
    for (size_t i = 0; i < expected; ++i) {
        data->heights[i] = Number(h[i], hPath.Index(static_cast<int>(i)));
    }
    return data;
}

// A failure returns null with the reason in error and registers nothing, so the next call for that
// name tries the file again.
Ref<TerrainData> TerrainData::LoadAsset(std::string_view name, std::string& error) {
    name = StripJson(name);
    if (auto found = Find(name)) {
        return found;
    }
    if (name.empty()) {
        error = "physics: an empty terrain name";
        return nullptr;
    }
    const std::string file = "terrain/" + std::string(name) + ".json";
    std::string readError;
    auto text = Content::ReadText(file, &readError);
    if (!text) {
        error = "physics: terrain \"" + std::string(name) + "\": " + readError;
        return nullptr;
    }
    try {
        return &Register(Parse(std::string(name), *text));
    } catch (const LoadError& e) {
        error = "physics: " + file + ": " + e.what();
    }
    return nullptr;
}

Ref<TerrainData> TerrainData::Find(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(std::string(StripJson(name)));
    return it == reg.end() ? nullptr : Ref<TerrainData>(it->second.get());
}

// Goes through Set, so the heights are fitted to the grid and version() is 2 at the start. Find
// strips the name it is given, so pass the bare form here.
TerrainData& TerrainData::Create(std::string name, Vector3 size, int resolutionX, int resolutionZ,
                                 std::vector<float> heights) {
    auto data = std::make_unique<TerrainData>();
    data->name = std::move(name);
    data->Set(size, resolutionX, resolutionZ, std::move(heights));
    return Register(std::move(data));
}

TerrainData& TerrainData::Register(std::unique_ptr<TerrainData> data) {
    // The name is read before ownership moves into the slot. A terrain already there is destroyed
    // by the assignment.
    auto& slot = Registry()[data->name];
    slot = std::move(data);
    return *slot;
}

// References returned by Create and Register die here; a later LoadAsset reads its file again.
void TerrainData::ClearRegistry() {
    Registry().clear();
}

}  // namespace tf
