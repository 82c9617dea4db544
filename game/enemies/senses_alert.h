#pragma once
// A chasing or searching guard sees and hears farther: its sight and hearing rectangles grow
// by the senses' alert multiplier (the corner stays). Growing always starts from the authored
// rectangles, so a state entered again, or left without its exit, never grows them twice.
namespace tavlin {

class EnemySenses;

void AlertSenses(EnemySenses& senses);
// Back to the authored rectangles; nothing when they are not grown.
void CalmSenses(EnemySenses& senses);

}  // namespace tavlin
