// The `quiverline` command: runs the game headless for now.
int main() { return 0; }
