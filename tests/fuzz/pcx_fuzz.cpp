// The image library's PCX decoder.
#include "image_decoder_fuzz.h"
KSN_IMAGE_DECODER_TARGET("in.pcx", IMAGE_PCX, decode_pcx)
