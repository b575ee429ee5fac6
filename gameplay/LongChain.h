#pragma once
// The block chain of a long note: one block for every LongLenCount whole road units of its
// span (ConfigCenter::LongLenCount). The spawner lays the chains and the scorer counts the hits
// they can give by this one rule, so the two cannot drift apart. Main thread only.

namespace LongChain {

// ConfigCenter's LongLenCount, or its built-in value while there is no ConfigCenter.
[[nodiscard]] int LenCount();

// The blocks of a chain spanning `span` road units: its whole units divided by `lenCount` in
// integers; 0 for a span or a count that is not positive.
[[nodiscard]] int Blocks(float span, int lenCount);

}  // namespace LongChain
