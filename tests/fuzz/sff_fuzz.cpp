// The SFF font decoder.
#include "image_decoder_fuzz.h"
KSN_IMAGE_DECODER_TARGET("in.sff", IMAGE_SFF, decode_sff)
