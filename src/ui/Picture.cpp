#include "ui/Picture.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace ui {
namespace {

// The largest side we accept: far beyond any picture of the program, small enough that a damaged
// header cannot ask for gigabytes.
constexpr JDIMENSION kMaxSide = 8192;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The library's default would end the process; here a fault ends only the decoding.
[[noreturn]] void Fail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings are how libjpeg reports a file cut short or damaged data it papered over (it makes up the
// missing rows), so any warning fails the picture as well; trace messages (level > 0) are ignored.
void Message(j_common_ptr cinfo, int level) {
    if (level < 0) Fail(cinfo);
}

// No message is ever shown, so there is nothing to format.
void NoOutput(j_common_ptr) {}
void NoText(j_common_ptr, char* buffer) { buffer[0] = '\0'; }
void ResetCount(j_common_ptr cinfo) { cinfo->err->num_warnings = 0; }

// The jump back from Fail must restore registers and nothing more. On 64-bit Windows the C library's
// longjmp would otherwise unwind every frame in between with the system's unwinder, and the library's
// frames carry no unwind tables (nothing else ever unwinds them); a null frame asks for the plain jump.
#ifdef _WIN64
#define PlainSetjmp(buffer) _setjmp((buffer), nullptr)
#else
#define PlainSetjmp(buffer) setjmp(buffer)
#endif

// Everything the jump may skip over lives here, outside the function that calls setjmp.
struct Decoding {
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    Picture picture;
};

bool Decode(Decoding& d, const std::string& bytes) {
    // Filled in here rather than by jpeg_std_error, whose message texts and formatting would bring the
    // C library's whole printf into the executable for messages nobody sees.
    d.error.pub = jpeg_error_mgr{};
    d.error.pub.error_exit = Fail;
    d.error.pub.emit_message = Message;
    d.error.pub.output_message = NoOutput;
    d.error.pub.format_message = NoText;
    d.error.pub.reset_error_mgr = ResetCount;
    d.cinfo.err = &d.error.pub;
    if (PlainSetjmp(d.error.jump)) {
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    if (d.cinfo.image_width > kMaxSide || d.cinfo.image_height > kMaxSide) {
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    d.cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.cinfo);
    const size_t stride = static_cast<size_t>(d.cinfo.output_width) * 3;
    d.picture.Width = static_cast<int>(d.cinfo.output_width);
    d.picture.Height = static_cast<int>(d.cinfo.output_height);
    d.picture.Rgb.assign(stride * d.cinfo.output_height, 0);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = d.picture.Rgb.data() + stride * d.cinfo.output_scanline;
        jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d.cinfo);
    jpeg_destroy_decompress(&d.cinfo);
    return true;
}

}  // namespace

uint32_t Picture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 3;
    return static_cast<uint32_t>(Rgb[at]) | static_cast<uint32_t>(Rgb[at + 1]) << 8 |
           static_cast<uint32_t>(Rgb[at + 2]) << 16;
}

std::optional<Picture> DecodeJpeg(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;  // nothing to read; the library would only complain
    auto decoding = std::make_unique<Decoding>();
    if (!Decode(*decoding, bytes)) return std::nullopt;
    return std::move(decoding->picture);
}

}  // namespace ui
