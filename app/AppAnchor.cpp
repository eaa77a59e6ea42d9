// Keeps the app library non-empty while its scenes are being assembled.
namespace app {
int AppAnchor() { return 0; }
}  // namespace app
