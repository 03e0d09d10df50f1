// The Quorvex car editor: one window, run until Exit or until it is closed.
#include "run_editor.h"

int main(int argc, char* argv[]) { return qv::RunEditor(argc, argv); }
