/*
 * Loads and saves images as PNG through libpng, turning libpng's failures into std::runtime_error
 * messages that start with the path. Both reading entry points go through readInto, which stops
 * after the information ahead of the pixel data when only the size is wanted. Errors travel in two
 * stages: onError stores the text in the caller's string and jumps back to that caller's setjmp,
 * where the libpng structs are destroyed and fail throws. Pixels pass through a tightly packed
 * buffer of four bytes each, in R, G, B, A order, in both directions.
 */
#include "png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// libpng requires an error handler not to return, so this one ends in a jump. The text is copied
// into the string registered at struct creation, because the jump abandons the libpng frames that
// supplied it.
void onError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text != nullptr) {
        *text = message;
    }
    png_longjmp(png, 1);
}

// Warnings are dropped, so a file that libpng can still decode loads without any message.
void onWarning(png_structp, png_const_charp) {}

// Reads the header and, when `pixels` is given, the whole picture.
PngFile::Size readInto(const std::string& path, Image* pixels) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        fail(path, "cannot open for reading");
    }
    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (png == nullptr) {
        fail(path, "libpng could not start");
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        fail(path, "libpng could not start");
    }
    // These are declared ahead of setjmp because a longjmp runs no destructors. Living outside the
    // jumped-over region, they are released normally when fail throws.
    std::vector<png_bytep> rows;
    std::vector<unsigned char> buffer;
    PngFile::Size size;
    // setjmp returns 0 on the first pass and 1 when onError jumps here. It has to be armed before
    // the calls below, which report their errors by jumping.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        fail(path, "not a readable PNG (" + error + ")");
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    size.width = static_cast<int>(png_get_image_width(png, info));
    size.height = static_cast<int>(png_get_image_height(png, info));
    if (pixels != nullptr) {
        // Together these four transforms bring every PNG colour type to 8-bit RGBA: palettes and
        // low-bit grey are expanded, 16-bit samples cut to 8, grey turned into RGB, and images
        // without alpha given 255. The stride of four bytes per pixel relies on this.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        const std::size_t stride = static_cast<std::size_t>(size.width) * 4;
        buffer.resize(stride * static_cast<std::size_t>(size.height));
        rows.resize(static_cast<std::size_t>(size.height));
        for (int y = 0; y < size.height; ++y) {
            rows[static_cast<std::size_t>(y)] =
                buffer.data() + stride * static_cast<std::size_t>(y);
        }
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    // The structs go before the Image is built, so an exception thrown while filling it has no
    // libpng state left to release.
    png_destroy_read_struct(&png, &info, nullptr);
    if (pixels != nullptr) {
        *pixels = Image(size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                // For a picture 3 wide, pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20.
                const unsigned char* p = buffer.data() + (static_cast<std::size_t>(y) *
                                                              static_cast<std::size_t>(size.width) +
                                                          static_cast<std::size_t>(x)) *
                                                             4;
                pixels->set(x, y, Rgba(p[0], p[1], p[2], p[3]));
            }
        }
    }
    return size;
}

} // namespace

void PngFile::write(const std::string& path, const Image& image) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        fail(path, "cannot open for writing");
    }
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (png == nullptr) {
        fail(path, "libpng could not start");
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        fail(path, "libpng could not start");
    }
    // The buffer and row pointers are completed before setjmp, leaving only libpng calls in the
    // region an error can jump out of.
    const std::size_t stride = static_cast<std::size_t>(image.width()) * 4;
    std::vector<unsigned char> buffer(stride * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba c = image.get(x, y);
            unsigned char* p = buffer.data() + static_cast<std::size_t>(y) * stride +
                               static_cast<std::size_t>(x) * 4;
            // Fully transparent pixels are stored as zeros whatever colour they held, which
            // keeps the files small and free of invisible differences.
            if (c.a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
            } else {
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        rows[static_cast<std::size_t>(y)] = buffer.data() + stride * static_cast<std::size_t>(y);
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        fail(path, "could not be written (" + error + ")");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The file closer ignores the result of fclose, so buffered data is flushed here, where a late
    // failure such as a full disk can still be reported.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()) != 0) {
        fail(path, "could not be written");
    }
}

Image PngFile::read(const std::string& path) {
    Image out;
    readInto(path, &out);
    return out;
}

PngFile::Size PngFile::readSize(const std::string& path) {
    return readInto(path, nullptr);
}

} // namespace art
