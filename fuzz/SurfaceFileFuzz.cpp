// A DirectDraw surface file a texture loads: a refused one leaves the texture without pixels; a
// taken one is a picture of a size textures are made in, its pixels all there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "D3D/D3D9Types.h"
#include "FuzzCheck.h"
#include "Host/HostPath.h"
#include "model/device/Direct3DTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quillon-surface-fuzz-" + std::to_string(::getpid()) + ".dds");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CDirect3DTexture texture;
  const HRESULT result = texture.LoadDDS(Platform::ProgramPath(file.string()).c_str());
  if (FAILED(result)) {
    FUZZ_CHECK(texture.GetInterface() == nullptr);
    return 0;
  }
  int width = 0, height = 0;
  FUZZ_CHECK(SUCCEEDED(texture.GetSize(&width, &height)));
  FUZZ_CHECK(width > 0 && height > 0 && width <= 4096 && height <= 4096);
  FUZZ_CHECK(texture.GetFormat() == D3DFMT_A8R8G8B8);
  DWORD pixel = 0;
  FUZZ_CHECK(texture.GetPixelAt(width - 1, height - 1, D3DFMT_A8R8G8B8, pixel));
  return 0;
}
