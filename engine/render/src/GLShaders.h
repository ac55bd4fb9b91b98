#pragma once
// Shader bodies shared by desktop GL 3.3 core and GLES 3.0: the version line is put in front at
// run time. The lit fragment shader is built once for each value of SHADOWS and POINT_LIGHTS (0 or
// 1): a software rasteriser runs both sides of a branch on a uniform, so features a view does not
// use would cost every pixel.
namespace engine::gl {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kCopyFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiBlurFragment;

}  // namespace engine::gl
