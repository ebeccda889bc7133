// The PNG reader the screenshot tests use, compiled once.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
