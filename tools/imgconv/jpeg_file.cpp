#include "tools/imgconv/jpeg_file.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace tavrin::imgconv {
namespace {

// libjpeg's own error exit ends the process; ours jumps back to the caller, which is C code's
// only way out of the library.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void NoMessage(j_common_ptr) {}

// Everything libjpeg allocates is released by jpeg_destroy_compress and free() of the output;
// nothing here owns a C++ object, so the jump skips no destructor.
bool Compress(const Bitmap& bitmap, int quality, unsigned char** out, unsigned long* size) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = ErrorExit;
  errors.base.output_message = NoMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = JDIMENSION(bitmap.width);
  info.image_height = JDIMENSION(bitmap.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(bitmap.rgb.data() +
                                        std::size_t(info.next_scanline) * bitmap.width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::optional<std::string> JpegFile(const Bitmap& bitmap, int quality) {
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.rgb.size() != std::size_t(bitmap.width) * bitmap.height * 3)
    return std::nullopt;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool done = Compress(bitmap, quality, &out, &size);
  std::optional<std::string> file;
  if (done) file.emplace(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return file;
}

}  // namespace tavrin::imgconv
