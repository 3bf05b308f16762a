// Placeholder so the library exists before its first routine lands.
namespace app {
int app_library_version() { return 1; }
}
