#pragma once
// Steps the players that are preparing or playing in Phase::Animation. Internal to engine/video.
namespace engine {
class VideoPlayer;
}

namespace engine::video_detail {

// The number of the frame now running (counted from the first use).
long CurrentFrame();
void Track(VideoPlayer* player);

}  // namespace engine::video_detail
