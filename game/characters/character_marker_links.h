#pragma once
// Installs what the active-player marker reaches of the children and their events channel.
namespace tavlin {

void InstallMarkerLinks();

}  // namespace tavlin
