#pragma once
// Whether the network can be reached. A setting, never a probe: desktop builds assume a
// local network; tests and the options may set it.
namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Network {
public:
    static NetworkReachability reachability() { return reachability_; }
    static void SetReachability(NetworkReachability value) { reachability_ = value; }

private:
    static inline NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
