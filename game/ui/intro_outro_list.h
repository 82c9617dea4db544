#pragma once
// The intro movies of the stages: IntroOutroList is a data asset (a resource) whose entry
// n - 2 is played before stage n.
#include <string>
#include <vector>

namespace tavlin {

struct IntroData {
    std::string introName;     // video file under "/Movies/" among the streamed assets
    std::string wwiseBank;     // sound bank loaded for the movie
    std::string wwiseEvent;    // narration event, posted when the video starts
    std::string subtilesName;  // subtitle file name without its extension

    template <class V> void Fields(V& v) {
        v("introName", introName);
        v("wwiseBank", wwiseBank);
        v("wwiseEvent", wwiseEvent);
        v("subtilesName", subtilesName);
    }
};

struct IntroOutroList {
    std::vector<IntroData> intros = std::vector<IntroData>(18);

    template <class V> void Fields(V& v) { v("intros", intros); }
};

}  // namespace tavlin
