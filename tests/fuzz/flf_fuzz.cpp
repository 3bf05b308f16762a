// The FLF animation decoder.
#include "image_decoder_fuzz.h"
KSN_IMAGE_DECODER_TARGET("in.flf", IMAGE_FLF, decode_flf)
