#pragma once

namespace qv {

// On a virtual machine the first touch of a new page of memory can cost the
// touching thread 10 µs or more, and the editor's first frame needs about 2 MB of
// new heap, the window's backing store among it. StartHeapPrefault, called first
// thing, has a second thread touch that much heap while the application is made;
// FinishHeapPrefault hands it back to the allocator, where the main thread then
// finds it ready. Neither changes what the program does.
void StartHeapPrefault();
void FinishHeapPrefault();

}  // namespace qv
