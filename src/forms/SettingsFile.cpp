#include "forms/SettingsFile.h"

#include <utility>

#include "core/IniFile.h"

namespace {

// Runs attempt until its status is no longer Busy or the retry time is used up; the last result.
template <typename Attempt>
auto Retrying(os::System& sys, Attempt attempt) {
    auto result = attempt();
    for (uint32_t waited = 0; result.Status == os::FileStatus::Busy && waited < kFileRetryTotalMs;
         waited += kFileRetryStepMs) {
        sys.Sleep(kFileRetryStepMs);
        result = attempt();
    }
    return result;
}

struct SaveResult {
    os::FileStatus Status;
};

// One read of the file as it is now, the keys written into it, and one replace.
SaveResult SaveOnce(os::System& sys, const std::string& path, const core::Settings& settings) {
    os::FileRead read = sys.ReadWholeFile(path);
    if (read.Status == os::FileStatus::Busy || read.Status == os::FileStatus::Failed) return {read.Status};
    core::IniFile ini(std::move(read.Bytes));  // a missing file starts empty
    core::WriteSettings(settings, ini);
    return {sys.ReplaceWholeFile(path, ini.Bytes())};
}

}  // namespace

core::Settings LoadSettingsFile(os::System& sys, const std::string& path) {
    sys.RecoverInterruptedReplace(path);
    const os::FileRead read = Retrying(sys, [&] { return sys.ReadWholeFile(path); });
    return core::ReadSettings(core::IniFile(read.Status == os::FileStatus::Ok ? read.Bytes : std::string()));
}

os::FileStatus SaveSettingsFile(os::System& sys, const std::string& path, const core::Settings& settings) {
    return Retrying(sys, [&] { return SaveOnce(sys, path, settings); }).Status;
}
