#pragma once
// Saves the current GL framebuffer (the back buffer, before it is presented) as a PNG.
#include <string>

namespace lb::frontend {

// Reads `width` x `height` pixels from the bound read framebuffer and writes an RGB PNG, flipped
// so the top row of the picture is the top of the screen. False with a reason in `error`.
bool WriteFramebufferPng(const std::string& path, int width, int height, std::string& error);

}  // namespace lb::frontend
