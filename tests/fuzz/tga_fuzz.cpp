// The TGA decoder.
#include "image_decoder_fuzz.h"
KSN_IMAGE_DECODER_TARGET("in.tga", IMAGE_TGA, decode_tga)
