#pragma once
// IntroData: one movie entry; IntroOutroList: the movie of each stage (stage n plays intros[n - 2]).
#include <string>
#include <vector>

namespace tavlin {

struct IntroData {
    std::string introName;     // video file under the streamed assets' Movies/
    std::string wwiseBank;     // sound bank of the movie
    std::string wwiseEvent;    // narration, posted when the video starts
    std::string subtilesName;  // subtitle file without ".srt"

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
