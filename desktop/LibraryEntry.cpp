// The shared library's own translation unit: the Android activity loads libquiverline.so, whose
// native start hook lives in the game's application frame; nothing else is needed here.
