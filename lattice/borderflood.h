// Telling the cells around a grid that lie outside from its holes: the seeds, then a flood
// from them through edge-sharing candidates only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// One seed per sector a (directions a and a + 1, A = 0 .. F = 5, F with A) among the
// waiting candidates, which stand sorted by name: the one that reaches farthest out,
// reach(k, a), the later one in sort order on a tie, the first waiting one when none
// reaches out at all. The seeds stop waiting; fewer than six when the candidates run out.
template <class Reach>
std::deque<size_t> borderseeds(std::vector<uint8_t>& waiting, Reach reach) {
  std::deque<size_t> seeds;
  const size_t none = waiting.size();
  for (int a = 0; a < 6; a++) {
    size_t best = none, first = none;
    int32_t bestvalue = 0;
    for (size_t k = waiting.size(); k-- > 0;) {
      if (!waiting[k]) continue;
      first = k;
      int32_t v = reach(k, a);
      if (v > bestvalue) {
        bestvalue = v;
        best = k;
      }
    }
    if (first == none) break;  // no candidate left
    if (best == none) best = first;
    waiting[best] = 0;
    seeds.push_back(best);
  }
  return seeds;
}

// The flood from the seeds: neighbours(k, visit) calls visit(j) for each candidate j that
// shares an edge with candidate k. Returns the candidates reached, in the order they were
// taken; those still waiting are the holes.
template <class Neighbours>
std::vector<size_t> floodfromseeds(std::deque<size_t> queue, std::vector<uint8_t>& waiting, Neighbours neighbours) {
  std::vector<size_t> reached;
  while (!queue.empty()) {
    size_t k = queue.front();
    queue.pop_front();
    neighbours(k, [&](size_t j) {
      if (!waiting[j]) return;
      waiting[j] = 0;
      queue.push_back(j);
    });
    reached.push_back(k);
  }
  return reached;
}
