#pragma once

namespace qv {

// On a virtual machine the first touch of a new page of memory can cost the
// touching thread 10 µs or more, and the editor's first frame needs about 2 MB of
// new heap, the window's backing store among it. StartHeapPrefault, called first
// thing, has a second thread touch that much heap and give it back to the
// allocator, where the main thread later finds it ready. It changes nothing the
// program does, and the main thread never waits for it: memory it asks for before
// the touching is done is simply new memory, as before.
void StartHeapPrefault();

}  // namespace qv
