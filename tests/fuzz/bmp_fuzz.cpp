// The BMP decoder.
#include "image_decoder_fuzz.h"
KSN_IMAGE_DECODER_TARGET("in.bmp", IMAGE_BMP, decode_bmp)
