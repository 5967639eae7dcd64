#pragma once
// How many cores this process may run on: the CPU set it was given (taskset, a container's limit),
// not the machine's count, so a pool started on a pinned process does not oversubscribe its cores.

namespace lb {

int UsableCores();

}  // namespace lb
