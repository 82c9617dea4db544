#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavlin-io-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Takes every name a damaged copy of file could be moved aside to ("<file>.damaged-<n>"), so
// that keeping a copy fails even for root, who may write anywhere.
inline void TakeEveryDamagedCopyName(const std::string& file) {
    for (int n = 1; n < 10000; ++n)
        std::filesystem::create_symlink("nowhere", file + ".damaged-" + std::to_string(n));
}

}  // namespace engine::testing_support
