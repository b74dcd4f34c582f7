#pragma once
// Copies of a whole JPEG file that are not whole pictures, each of which the decoder must refuse without
// harm: the native unit tests and the Windows coffee preview (under Wine) run the same cases.

#include <cstddef>
#include <string>
#include <vector>

struct DamagedPicture {
    const char* what;
    std::string bytes;
};

inline std::vector<DamagedPicture> DamagedCopies(const std::string& whole) {
    std::string markers = whole;
    for (size_t i = whole.size() / 2; i < whole.size() / 2 + 64 && i < whole.size(); ++i) markers[i] = '\xFF';
    return {
        {"empty", ""},
        {"not a JPEG", "GIF89a this is not a picture"},
        {"header only", whole.substr(0, 200)},
        {"cut in the middle of the scan", whole.substr(0, whole.size() / 2)},
        {"last bytes missing", whole.substr(0, whole.size() - 2)},
        {"markers in the scan", markers},
    };
}
