// OpenGL 3.3 core / GLES 3.0 backend. Every view draws into an offscreen target (multisampled when
// asked), so that anti-aliasing, post-processing and read-back work the same with or without a
// visible window; the finished frame is copied to the window's framebuffer at the end.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "GLShaders.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

const Logger kLog("Render");

// A linked program with its uniform locations cached by name, so each name is looked up once. The
// setters write to whichever program is in use, so glUseProgram with this id must come before
// them.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  GLint Loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    // A name the linked shader does not use gives -1. That is cached like the rest, and glUniform
    // calls ignore location -1, so callers may set uniforms that a shader variant has compiled
    // out.
    GLint l = glGetUniformLocation(id, name);
    locations.emplace(name, l);
    return l;
  }
  void Int(const char* n, int v) { glUniform1i(Loc(n), v); }
  void Float(const char* n, float v) { glUniform1f(Loc(n), v); }
  void Vec2(const char* n, float x, float y) { glUniform2f(Loc(n), x, y); }
  void Vec3(const char* n, Vector3 v) { glUniform3f(Loc(n), v.x, v.y, v.z); }
  void Rgb(const char* n, Color c) { glUniform3f(Loc(n), c.r, c.g, c.b); }
  void Vec4(const char* n, float x, float y, float z, float w) { glUniform4f(Loc(n), x, y, z, w); }
  void Mat4(const char* n, const Matrix4x4& m) { glUniformMatrix4fv(Loc(n), 1, GL_FALSE, m.m); }
};

GLuint Compile(GLenum type, const std::string& source, const char* label) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    kLog.Error(std::string("shader ") + label + " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// GL side of one Mesh. version is the mesh version last uploaded, so a difference means upload
// again; life lets CollectGarbage see that the mesh is gone without touching the mesh itself.
struct MeshGpu {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  uint64_t version = 0;
  std::shared_ptr<Lifeline> life;
};

struct TextureGpu {
  GLuint tex = 0;
  uint64_t version = 0;
  std::shared_ptr<Lifeline> life;
};

// GL side of a RenderTexture. color is a texture, so later draws can sample the result; depth is a
// renderbuffer and serves drawing only.
struct TargetGpu {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  uint64_t version = 0;
  std::shared_ptr<Lifeline> life;
};

// A single-sample colour (+ optional depth) texture target.
struct Surface {
  // Zero names and sizes mean not allocated. FreeSurface puts a surface back to that, and the
  // checks that allocate on demand rely on it. Depth is a texture here, because the composite pass
  // samples it.
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

// Turns views, UI lists and post-processing into GL calls. A frame runs BeginFrame, any number of
// DrawView and DrawUi calls, then EndFrame, which copies the result to the window; ReadFrame can
// fetch it afterwards. GL objects for meshes, textures and render textures are made when a draw
// first needs them and refilled or rebuilt when the asset's version moves. The GL context must be
// current throughout. After a failed Init the frame methods return at once.
class GLBackend final : public RenderBackend {
 public:
  GLBackend() { ok_ = Init(); }
  ~GLBackend() override {
    if (!SDL_GL_GetCurrentContext()) return;  // the context went first: its objects went with it
    for (auto& [id, m] : meshes_) FreeMesh(m);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.tex);
    for (auto& [id, t] : targets_) FreeTarget(t);
    FreeFrameTargets();
    for (Program* p : {&shadow_, &sky_, &copy_, &bright_, &blur_, &composite_, &ui_, &uiBlur_}) glDeleteProgram(p->id);
    for (Program& p : lit_) glDeleteProgram(p.id);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
    if (uiIbo_) glDeleteBuffers(1, &uiIbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &instanceVbo_);
    if (warmVao_) glDeleteVertexArrays(1, &warmVao_);
    if (warmVbo_) glDeleteBuffers(1, &warmVbo_);
    // whiteTex_ stands in this list too, marked as not owned, and is deleted once, below.
    for (WarmTexture& w : warmTextures_)
      if (w.owned) glDeleteTextures(1, &w.tex);
    glDeleteTextures(1, &whiteTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  }

  bool Ok() const { return ok_; }
  std::string Name() const override { return gles_ ? "GLES 3.0" : "OpenGL 3.3"; }

  void BeginFrame(int width, int height, int samples) override {
    if (!ok_) return;
    // At least 1x1, since a framebuffer with attachments of size 0 is incomplete.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    samples = std::min(samples, maxSamples_);
    // Targets are rebuilt only when the size or sample count differs, so a steady window reuses
    // them. The request is capped first: asking for 8 samples where the driver allows 4 compares
    // as 4.
    if (width_ != frameW_ || height_ != frameH_ || samples != samples_) {
      FreeFrameTargets();
      frameW_ = width_;
      frameH_ = height_;
      samples_ = samples;
      CreateFrameTargets();
    }
    // The first view usually covers the frame with its sky or colour: the clear waits for it.
    clearPending_ = true;
  }

  void DrawView(const RenderView& view, const RenderEnvironment& env) override {
    if (!ok_) return;
    ++stats_.views;
    if (clearPending_ && !view.target) {
      // Only a view over the whole frame that fills its colour may replace the clear. On a
      // 1280x720 frame a solid-colour view of 1280x720 at 0,0 does; a 640x720 half does not, nor
      // does a view with Depth or Nothing, which shows what lies beneath.
      const bool covers =
          view.x <= 0 && view.y <= 0 && view.x + view.width >= frameW_ && view.y + view.height >= frameH_ &&
          (view.clearFlags == CameraClearFlags::Skybox || view.clearFlags == CameraClearFlags::SolidColor);
      if (covers)
        clearPending_ = false;
      else
        ClearFrame();
    }
    // Filled before the shadow pass, which already draws from the same instance buffer.
    FillInstances(view);
    Matrix4x4 shadowMat = Matrix4x4::Zero();
    // Only the first light can cast shadows, and only when it is directional. ShadowPass may still
    // say no, and the shader variant below follows its answer.
    bool shadows = env.shadows && !env.lights.empty() && env.lights[0].type == LightType::Directional;
    if (shadows) shadows = ShadowPass(view, env, shadowMat);

    GLuint fbo = SceneFbo();
    if (view.target) {
      TargetGpu* t = Target(*view.target);
      if (!t) return;
      fbo = t->fbo;
    }
    // Bound only now, because ShadowPass and Target bind framebuffers of their own, and ShadowPass
    // changes the viewport as well.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(view.x, view.y, view.width, view.height);
    // glClear ignores the viewport but obeys the scissor, so without it a split-screen view would
    // wipe its neighbours. It obeys the depth mask as well: DrawUi leaves that off, and the depth
    // clear would then do nothing.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (view.clearFlags) {
      case CameraClearFlags::SolidColor:
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Skybox:
        // Colour is left alone, because DrawSky paints the pixels that no opaque item covered.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);

    // Picked before any uniform is set, as the calls below reach the program through Lit().
    litVariant_ = LitVariant(shadows, PointLightCount(env) > 0);
    glUseProgram(Lit().id);
    SetViewUniforms(view, env, shadows, shadowMat);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise triangles face the camera here, the opposite of GL's default.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (!view.target) WarmLit(shadows);
    // Forgotten at each view: the lit variant may have changed, and each program keeps its own
    // uniform values, so a material set on one variant is unknown to another.
    lastMaterial_ = nullptr;
    lastTexture_ = ~0u;
    // Opaque items first, then the sky in what remains, then the transparent items, which blend
    // over both and so must come last.
    DrawRuns(view.opaque, 0, false);
    if (view.clearFlags == CameraClearFlags::Skybox) DrawSky(view, env);
    if (!view.transparent.empty()) {
      glEnable(GL_BLEND);
      // Colour blends by source alpha; alpha itself adds up as coverage, so 0.5 over 0.5 gives 0.5
      // + 0.5 x 0.5 = 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended items still test depth but do not write it, so one does not hide another drawn
      // after it.
      glDepthMask(GL_FALSE);
      // FillInstances puts the transparent items right after the opaque ones: with 10 opaque items
      // the first transparent one is instance 10.
      DrawRuns(view.transparent, view.opaque.size(), true);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    if (!view.target && view.post.Any()) PostProcess(view);
  }

  void DrawUi(const UiDrawList& list) override {
    if (!ok_ || list.commands.empty()) return;
    if (clearPending_) ClearFrame();
    // Set up once: the VAO remembers the attribute formats, their buffer and the index buffer, so
    // later calls only replace the buffers' contents.
    if (!uiVao_) {
      glGenVertexArrays(1, &uiVao_);
      glGenBuffers(1, &uiVbo_);
      glGenBuffers(1, &uiIbo_);
      glBindVertexArray(uiVao_);
      glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
      const GLsizei stride = sizeof(UiDrawVertex);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiDrawVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(UiDrawVertex, color)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiDrawVertex, uv)));
    }
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiDrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    BeginUiState();
    for (const UiDrawCommand& c : list.commands) {
      if (c.indexCount == 0 || Invisible(list, c)) continue;
      if (c.clip) {
        glEnable(GL_SCISSOR_TEST);
        // A negative size is a GL error that would leave the previous rectangle in force; 0 clips
        // everything away.
        glScissor(c.clipX, c.clipY, std::max(0, c.clipWidth), std::max(0, c.clipHeight));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      if (c.kind == UiDrawKind::Blur) {
        BlurFrameForUi(c.blurRadius);
        // The blur passes leave another framebuffer and viewport bound and blending off, so the UI
        // state is set again. The scissor rectangle itself was not touched, only switched off.
        BeginUiState();
        if (c.clip) glEnable(GL_SCISSOR_TEST);
        glUseProgram(uiBlur_.id);
        uiBlur_.Vec2("uScreen", static_cast<float>(width_), static_cast<float>(height_));
        uiBlur_.Int("uTex", 0);
        BindTex(0, uiBlurA_.color);
      } else {
        glUseProgram(ui_.id);
        ui_.Vec2("uScreen", static_cast<float>(width_), static_cast<float>(height_));
        ui_.Int("uTex", 0);
        BindTex(0, TextureId(c.texture));
      }
      glBindVertexArray(uiVao_);
      // The last argument is a byte offset into the bound index buffer: firstIndex 6 starts at
      // byte 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
      ++stats_.drawCalls;
      stats_.triangles += c.indexCount / 3;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Texture unit 0 has changed outside DrawRun, so its record of what is bound is dropped.
    lastTexture_ = ~0u;
    lastMaterial_ = nullptr;
  }

  void EndFrame() override {
    if (!ok_) return;
    // Still pending when nothing was drawn into the frame; without the clear the window would show
    // the previous picture.
    if (clearPending_) ClearFrame();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Views, post-processing and UI end in the multisampled target, so resolve_ is behind until
    // now.
    if (samples_ > 0) Resolve(false);
    // Straight from the scene target: the blit turns its floats into the window's 8 bits, as a
    // copy pass through an 8-bit target did, at the cost of one full-screen pass less.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    haveFrame_ = true;
    ++stats_.frames;
    CollectGarbage();
  }

  // Gives the last finished frame as RGBA, top row first, with alpha 255. It reads resolve_, so it
  // belongs between EndFrame and the next BeginFrame, and it returns false before the first
  // EndFrame.
  bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) override {
    if (!ok_ || !haveFrame_) return false;
    width = width_;
    height = height_;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (gles_ && floatTargets_) {
      // GLES reads float targets only as floats.
      std::vector<float> f(rgba.size());
      glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, f.data());
      // Clamped because float targets can hold more than 1: 1.7 becomes 255, while 0.5 becomes
      // 127.5 and rounds to 128.
      for (size_t i = 0; i < f.size(); ++i)
        rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(f[i], 0.0f, 1.0f) * 255.0f));
    } else {
      glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Alpha in the scene target is what blending left there; the window shows none.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // GL reads from the bottom up, so rows are swapped in pairs. With height 5, rows 0 and 4, then
    // 1 and 3 trade places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
      std::memcpy(tmp.data(), &rgba[y * row], row);
      std::memcpy(&rgba[y * row], &rgba[(height - 1 - y) * row], row);
      std::memcpy(&rgba[(height - 1 - y) * row], tmp.data(), row);
    }
    return true;
  }

 private:
  bool Init() {
    if (!SDL_GL_GetCurrentContext()) {
      kLog.Error("no current GL context: open a Window before creating the GL backend");
      return false;
    }
    gles_ = !epoxy_is_desktop_gl();
    // epoxy gives the version as major x 10 + minor, so 33 is 3.3.
    int version = epoxy_gl_version();
    if ((gles_ && version < 30) || (!gles_ && version < 33)) {
      kLog.Error("GL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                 " is too old (needs 3.3 core or ES 3.0)");
      return false;
    }
    // GLSL wants #version ahead of other code, so Link puts this prefix before the defines. ES
    // fragment shaders have no default precision for floats or shadow samplers, hence the extra
    // lines.
    prefix_ = gles_
                  ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                  : "#version 330 core\n";
    // GL 3.3 can draw into RGBA16F as it is; ES 3.0 needs this extension, and without it
    // ColorFormat falls back to 8 bits a channel.
    floatTargets_ = !gles_ || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
    bool ok = true;
    // The index follows the same rule as LitVariant, 2 for shadows plus 1 for point lights: index
    // 2 compiles with SHADOWS 1 and POINT_LIGHTS 0.
    for (int v = 0; v < 4; ++v) {
      const std::string defines =
          "#define SHADOWS " + std::to_string(v / 2) + "\n#define POINT_LIGHTS " + std::to_string(v % 2) + "\n";
      ok = ok && Link(lit_[v], gl::kLitVertex, gl::kLitFragment, "lit", defines);
    }
    ok = ok && Link(shadow_, gl::kShadowVertex, gl::kShadowFragment, "shadow") &&
         Link(sky_, gl::kSkyVertex, gl::kSkyFragment, "sky") &&
         Link(copy_, gl::kFullscreenVertex, gl::kCopyFragment, "copy") &&
         Link(bright_, gl::kFullscreenVertex, gl::kBrightFragment, "bright") &&
         Link(blur_, gl::kFullscreenVertex, gl::kBlurFragment, "blur") &&
         Link(composite_, gl::kFullscreenVertex, gl::kCompositeFragment, "composite") &&
         Link(ui_, gl::kUiVertex, gl::kUiFragment, "ui") &&
         Link(uiBlur_, gl::kUiVertex, gl::kUiBlurFragment, "ui blur");
    if (!ok) return false;
    // The core profile refuses to draw without a VAO bound, even in the full-screen passes, where
    // no attribute array is enabled.
    glGenVertexArrays(1, &emptyVao_);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glVertexAttrib4f(3, 1, 1, 1, 1);
    glGenBuffers(1, &instanceVbo_);
    return glGetError() == GL_NO_ERROR;
  }

  bool Link(Program& p, const char* vs, const char* fs, const char* label, const std::string& defines = {}) {
    GLuint v = Compile(GL_VERTEX_SHADER, prefix_ + vs, label);
    GLuint f = Compile(GL_FRAGMENT_SHADER, prefix_ + defines + fs, label);
    if (!v || !f) return false;
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
      kLog.Error(std::string("shader ") + label + " does not link: " + log);
      return false;
    }
    return true;
  }

  // --- frame targets ---------------------------------------------------------------------------

  GLenum ColorFormat() const { return floatTargets_ ? GL_RGBA16F : GL_RGBA8; }
  void ClearFrame() {
    clearPending_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, SceneFbo());
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // A command whose every vertex is fully transparent changes no pixel: full-screen faders at rest
  // cost a whole blended pass each otherwise.
  static bool Invisible(const UiDrawList& list, const UiDrawCommand& c) {
    const size_t end = std::min<size_t>(list.indices.size(), size_t{c.firstIndex} + c.indexCount);
    for (size_t i = c.firstIndex; i < end; ++i) {
      const uint32_t v = list.indices[i];
      // An index without a vertex makes the command count as visible; it is tested first, ahead of
      // the lookup.
      if (v >= list.vertices.size() || list.vertices[v].color.a != 0) return false;
    }
    return true;
  }

  // Where views and UI draw. With multisampling that is msaaFbo_, and resolve_ catches up only
  // when Resolve runs.
  GLuint SceneFbo() const { return samples_ > 0 ? msaaFbo_ : resolve_.fbo; }

  // Allocates without contents and leaves the new texture bound, which ShadowPass uses to set its
  // compare mode. Edge clamping keeps the blur passes from pulling in colour from the opposite
  // border.
  static GLuint MakeTexture(GLenum internal, GLenum format, GLenum type, int w, int h, GLenum filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
  }

  // Overwrites the names in s, so a surface already in use goes through FreeSurface first. The
  // transfer type follows from internal: bytes for GL_RGBA8, half floats for anything else.
  void MakeSurface(Surface& s, int w, int h, GLenum internal, bool depth) {
    s.width = w;
    s.height = h;
    GLenum type = internal == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_HALF_FLOAT;
    s.color = MakeTexture(internal, GL_RGBA, type, w, h, GL_LINEAR);
    glGenFramebuffers(1, &s.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.color, 0);
    if (depth) {
      s.depth = MakeTexture(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, w, h, GL_NEAREST);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, s.depth, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      kLog.Error("offscreen target is incomplete");
  }

  static void FreeSurface(Surface& s) {
    if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
    if (s.color) glDeleteTextures(1, &s.color);
    if (s.depth) glDeleteTextures(1, &s.depth);
    s = {};
  }

  // resolve_ is made in either case: it is the scene itself without multisampling and the resolved
  // copy with it. The post-processing and UI blur surfaces wait for their first use.
  void CreateFrameTargets() {
    MakeSurface(resolve_, frameW_, frameH_, ColorFormat(), true);
    if (samples_ > 0) {
      glGenFramebuffers(1, &msaaFbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
      glGenRenderbuffers(1, &msaaColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, ColorFormat(), frameW_, frameH_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
      glGenRenderbuffers(1, &msaaDepth_);
      glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, frameW_, frameH_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        kLog.Error("multisampled target is incomplete; anti-aliasing is off");
        glDeleteFramebuffers(1, &msaaFbo_);
        glDeleteRenderbuffers(1, &msaaColor_);
        glDeleteRenderbuffers(1, &msaaDepth_);
        msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
        samples_ = 0;
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Everything sized by the frame goes together, so nothing of the old size lingers. The history
  // picture goes too and must not be mixed in until it has been written again.
  void FreeFrameTargets() {
    FreeSurface(resolve_);
    FreeSurface(postOut_);
    FreeSurface(history_);
    FreeSurface(uiBlurA_);
    FreeSurface(uiBlurB_);
    for (Surface& s : half_) FreeSurface(s);
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    historyValid_ = false;
  }

  // Merges the samples of the multisampled target into resolve_; such a blit needs equal
  // rectangles on both sides. Depth is copied only for post-processing. Callers check samples_ > 0
  // first, since msaaFbo_ is 0 otherwise, and framebuffer 0 is the window's.
  void Resolve(bool withDepth) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
    glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, frameW_, frameH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (withDepth)
      glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, frameW_, frameH_, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                        GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // --- resources -------------------------------------------------------------------------------

  static void FreeMesh(MeshGpu& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  static void FreeTarget(TargetGpu& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }

  // Returns the GL buffers for a mesh, uploading when it is new or its version has moved. The
  // pointer stays good while other meshes are added, as unordered_map does not move its elements;
  // CollectGarbage is what removes them.
  MeshGpu* Upload(const Mesh& mesh) {
    MeshGpu& g = meshes_[mesh.InstanceId()];
    if (g.vao && g.version == mesh.Version()) return &g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      g.life = mesh.GetLifeline();
    }
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uv();
    const auto& c = mesh.Colors();
    std::vector<float> data;
    data.reserve(v.size() * 12);
    for (size_t i = 0; i < v.size(); ++i) {
      // Short or absent arrays are filled in per vertex: normal straight up, uv 0,0 and colour
      // white.
      Vector3 nn = i < n.size() ? n[i] : Vector3(0, 1, 0);
      Vector2 t = i < uv.size() ? uv[i] : Vector2();
      Color cc = i < c.size() ? c[i] : Color::White();
      data.insert(data.end(), {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, t.x, t.y, cc.r, cc.g, cc.b, cc.a});
    }
    // The VAO is bound before the index buffer, because that binding is stored in the VAO.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(uint32_t)),
                 mesh.Triangles().data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    // Position 3, normal 3, uv 2, colour 4: 12 floats or 48 bytes a vertex, at byte offsets 0, 12,
    // 24 and 32.
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
      offset += sizes[a] * sizeof(float);
    }
    // Attributes 4 to 11 step once per instance. Their pointers are set by BindInstances ahead of
    // each draw, as the offset differs from run to run.
    for (GLuint a = 4; a < 12; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh.Triangles().size());
    g.version = mesh.Version();
    return &g;
  }

  // Falls back to whiteTex_ for no texture, an empty picture, a kind it does not know or a render
  // texture that cannot be made. Sampling state is set along with the pixels, so a changed filter
  // or wrap mode takes hold at the next version change.
  GLuint TextureId(const Texture* t) {
    if (!t) return whiteTex_;
    if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
      TargetGpu* g = Target(*rt);
      return g ? g->color : whiteTex_;
    }
    auto* t2 = dynamic_cast<const Texture2D*>(t);
    if (!t2 || t2->Width() == 0 || t2->Height() == 0) return whiteTex_;
    TextureGpu& g = textures_[t2->InstanceId()];
    if (g.tex && g.version == t2->Version()) return g.tex;
    if (!g.tex) {
      glGenTextures(1, &g.tex);
      g.life = t2->GetLifeline();
    }
    glBindTexture(GL_TEXTURE_2D, g.tex);
    UploadPixels(t2->Format(), t2->Width(), t2->Height(), t2->Data().data());
    SetSampling(t2->filterMode, t2->wrapMode);
    g.version = t2->Version();
    lastTexture_ = ~0u;
    return g.tex;
  }

  TargetGpu* Target(const RenderTexture& rt) {
    TargetGpu& g = targets_[rt.InstanceId()];
    if (g.fbo && g.version == rt.Version()) return &g;
    // A changed version rebuilds all three objects, since width and height may differ.
    if (g.fbo) FreeTarget(g);
    g.life = rt.GetLifeline();
    g.width = rt.Width();
    g.height = rt.Height();
    g.color = MakeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, g.width, g.height, GL_LINEAR);
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g.width, g.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    g.version = rt.Version();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      kLog.Error("render texture " + rt.Name() + " cannot be drawn into");
      FreeTarget(g);
      // The entry goes with its names, so the next call starts from scratch. g refers to the
      // erased entry and must not be used after this.
      targets_.erase(rt.InstanceId());
      return nullptr;
    }
    return &g;
  }

  // Frees what belonged to assets that no longer exist.
  void CollectGarbage() {
    // The Lifeline is held here by shared pointer, so it can be asked after the asset is gone.
    // erase returns the next element, hence no increment in the loop head.
    for (auto it = meshes_.begin(); it != meshes_.end();)
      if (!it->second.life->alive) {
        FreeMesh(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    for (auto it = textures_.begin(); it != textures_.end();)
      if (!it->second.life->alive) {
        glDeleteTextures(1, &it->second.tex);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    for (auto it = targets_.begin(); it != targets_.end();)
      if (!it->second.life->alive) {
        FreeTarget(it->second);
        it = targets_.erase(it);
      } else {
        ++it;
      }
  }

  void BindTex(int unit, GLuint tex) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, tex);
  }

  // --- drawing ---------------------------------------------------------------------------------

  // Where the depth is still clear; leaves the opaque state and the lit program as they were.
  void DrawSky(const RenderView& view, const RenderEnvironment& env) {
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id);
    sky_.Mat4("uInvViewProj", (view.projection * view.view).Inverse());
    sky_.Vec3("uCamPos", view.position);
    sky_.Rgb("uTop", env.skyTop);
    sky_.Rgb("uHorizon", env.skyHorizon);
    sky_.Rgb("uBottom", env.skyBottom);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glUseProgram(Lit().id);
  }

  void SetViewUniforms(const RenderView& view, const RenderEnvironment& env, bool shadows, const Matrix4x4& shadowMat) {
    Program& p = Lit();
    p.Mat4("uViewProj", view.projection * view.view);
    p.Mat4("uView", view.view);
    p.Mat4("uShadowMat", shadowMat);
    p.Vec3("uCamPos", view.position);
    p.Rgb("uAmbSky", env.ambientSky);
    p.Rgb("uAmbEquator", env.ambientEquator);
    p.Rgb("uAmbGround", env.ambientGround);
    p.Rgb("uSkyTop", env.skyTop);
    p.Float("uReflection", env.reflectionIntensity);
    // The sun is the first light or none; a directional light further down the list is passed over
    // here and by the point light loop.
    bool sun = !env.lights.empty() && env.lights[0].type == LightType::Directional;
    p.Int("uHasSun", sun);
    if (sun) {
      p.Vec3("uSunDir", env.lights[0].direction.Normalized());
      p.Rgb("uSunColor", env.lights[0].color);
    }
    float pos[16] = {}, col[12] = {};
    int count = 0;
    for (const LightInfo& l : env.lights) {
      // Takes point lights in list order up to the limit; the others are dropped, not ranked by
      // distance.
      if (l.type != LightType::Point || count >= PointLightCount(env)) continue;
      pos[count * 4] = l.position.x;
      pos[count * 4 + 1] = l.position.y;
      pos[count * 4 + 2] = l.position.z;
      pos[count * 4 + 3] = l.range;
      col[count * 3] = l.color.r;
      col[count * 3 + 1] = l.color.g;
      col[count * 3 + 2] = l.color.b;
      ++count;
    }
    p.Int("uPointCount", count);
    glUniform4fv(p.Loc("uPointPos"), 4, pos);
    glUniform3fv(p.Loc("uPointColor"), 4, col);
    p.Int("uMainTex", 0);
    p.Int("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
    if (shadows) {
      p.Float("uShadowStrength", env.lights[0].shadowStrength);
      p.Float("uShadowTexel", 1.0f / shadowSize_);
      // A small constant plus the light's own bias: 0.05 gives 0.0005 + 0.0001 = 0.0006.
      p.Float("uShadowBias", 0.0005f + env.lights[0].shadowBias * 0.002f);
    }
    int fogMode = env.fog ? static_cast<int>(env.fogMode) : 0;
    p.Int("uFogMode", fogMode);
    p.Rgb("uFogColor", env.fogColor);
    p.Vec3("uFogParams", {env.fogStart, env.fogEnd, env.fogDensity});
    // Back to unit 0: an upload in TextureId binds to the active unit and would push the shadow
    // map off unit 1.
    glActiveTexture(GL_TEXTURE0);
  }

  // Point lights the lit shader takes: at most four, and no more than the quality level allows.
  static int PointLightCount(const RenderEnvironment& env) {
    int points = 0;
    for (const LightInfo& l : env.lights) points += l.type == LightType::Point;
    // Six point lights with a limit of 8 give 4, and a negative limit gives 0. The cap matches the
    // array sizes in SetViewUniforms.
    return std::clamp(std::min(points, env.maxPointLights), 0, 4);
  }
  static int LitVariant(bool shadows, bool points) { return (shadows ? 2 : 0) + (points ? 1 : 0); }
  Program& Lit() { return lit_[litVariant_]; }

  // Inverse transpose of the model matrix, upper 3x3, so that normals stay perpendicular under
  // uneven scaling: a scale of 2 along x halves a normal's x. Written column by column, as the
  // three attributes expect.
  static void NormalMatrix(const Matrix4x4& model, float out[9]) {
    Matrix4x4 n = model.Inverse().Transpose();
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
  }

  // Per-draw values travel as instance attributes, so that neighbours in the sorted lists sharing a
  // mesh, material and texture go out as one instanced draw in their original order.
  static constexpr int kInstanceFloats = 32;  // model 16, normal matrix 9, colour 4, padding 3

  // Packs one record per item into the view's buffer, opaque then transparent, in list order.
  // ShadowPass and DrawRuns count on an item's place in these lists being its record number.
  void FillInstances(const RenderView& view) {
    const size_t count = view.opaque.size() + view.transparent.size();
    if (instances_.size() < count * kInstanceFloats) instances_.resize(count * kInstanceFloats);
    float* out = instances_.data();
    for (const auto* list : {&view.opaque, &view.transparent})
      for (const DrawItem& item : *list) {
        std::memcpy(out, item.model.m, 16 * sizeof(float));
        NormalMatrix(item.model, out + 16);
        Color color = item.material->MainColor() * item.tint;
        // Floats 0 to 15 hold the model matrix, 16 to 24 the normal matrix and 25 to 28 the
        // colour; the last three are not written.
        out[25] = color.r;
        out[26] = color.g;
        out[27] = color.b;
        out[28] = color.a;
        out += kInstanceFloats;
      }
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // New storage each view: rewriting storage that earlier draws still read would wait for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * kInstanceFloats * sizeof(float)), instances_.data(),
                 GL_STREAM_DRAW);
  }

  // Points the mesh's instance attributes at instance `first` of the view's buffer.
  void BindInstances(size_t first) {
    // The mesh's VAO must be bound, since attribute pointers are stored there along with the
    // buffer bound at that moment. GL 3.3 and ES 3.0 have no draw call with a base instance, so a
    // run starting at item 3 moves the pointers by 3 x 128 = 384 bytes.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    const size_t base = first * stride;
    auto attrib = [&](GLuint loc, int size, size_t floatOffset) {
      glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + floatOffset * sizeof(float)));
    };
    for (GLuint c = 0; c < 4; ++c) attrib(4 + c, 4, c * 4);
    for (GLuint c = 0; c < 3; ++c) attrib(8 + c, 3, 16 + c * 3);
    attrib(11, 4, 25);
  }

  // The item's own texture wins over the material's. Null is possible, and TextureId turns it into
  // white.
  const Texture* ItemTexture(const DrawItem& item) const {
    return item.texture ? item.texture : item.material->MainTexture().get();
  }

  // `first` is the index of items[0] in the view's instance buffer.
  void DrawRuns(const std::vector<DrawItem>& items, size_t first, bool transparent) {
    // Joins neighbours only and keeps the order, which blending needs. With the same material and
    // texture, meshes A A B A make three draws, of 2, 1 and 1 instances.
    for (size_t i = 0; i < items.size();) {
      const DrawItem& item = items[i];
      // Transparent items whose shader is not Standard show both faces; culling is switched back
      // on right after the run.
      const bool twoSided = transparent && item.material->Shader() != "Standard";
      size_t end = i + 1;
      while (end < items.size() && items[end].mesh == item.mesh && items[end].material == item.material &&
             ItemTexture(items[end]) == ItemTexture(item))
        ++end;
      if (twoSided) glDisable(GL_CULL_FACE);
      DrawRun(item, first + i, static_cast<GLsizei>(end - i));
      if (twoSided) glEnable(GL_CULL_FACE);
      i = end;
    }
  }

  void DrawRun(const DrawItem& item, size_t firstInstance, GLsizei instances) {
    MeshGpu* g = Upload(*item.mesh);
    Program& p = Lit();
    const Material& m = *item.material;
    // Uniforms stay in the program between draws, so they are set again only when the material
    // pointer changes. An edit to a material is picked up at the next view, which starts with
    // lastMaterial_ null.
    if (lastMaterial_ != &m) {
      p.Int("uLit", m.IsLit());
      const float smoothness = m.HasProperty("_Glossiness") ? Mathf::Clamp01(m.GetFloat("_Glossiness")) : 0.5f;
      p.Float("uSmoothness", smoothness);
      // Maps smoothness 0, 0.5 and 1 to exponents 2, 64 and 2048.
      p.Float("uShininess", std::exp2(10.0f * smoothness + 1.0f));
      p.Rgb("uEmission", m.IsKeywordEnabled("_EMISSION") ? m.GetColor("_EmissionColor") : Color::Black());
      lastMaterial_ = &m;
    }
    GLuint tex = TextureId(ItemTexture(item));
    if (tex != lastTexture_) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tex);
      lastTexture_ = tex;
    }
    glBindVertexArray(g->vao);
    BindInstances(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, instances);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(g->count / 3) * instances;
  }

  // A software rasteriser compiles the lit shader anew for each blend state and kind of texture it
  // meets: a first sprite or textured object mid-level stalled for a tenth of a second or more. So
  // every combination the game uses is drawn once, without area, when the frame targets or the shadow
  // state change. Expects the lit program and the opaque state set; leaves them so.
  void WarmLit(bool shadows) {
    // Only the sample count and shadow state enter the key: 4 samples with shadows give 11,
    // without them 10. A plain resize keeps the key and warms nothing.
    const int key = (samples_ + 1) * 2 + (shadows ? 1 : 0);
    if (warmKey_ == key) return;
    warmKey_ = key;
    if (!warmVao_) CreateWarmResources();
    glBindVertexArray(warmVao_);
    // Point lights come and go within a level: both variants of this shadow state are ready.
    for (bool points : {false, true}) {
      glUseProgram(lit_[LitVariant(shadows, points)].id);
      for (const WarmTexture& w : warmTextures_) {
        if (w.transparent) {
          glEnable(GL_BLEND);
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          glDepthMask(GL_FALSE);
        }
        BindTex(0, w.tex);
        // The draw has to be a real one for the driver to prepare its state, but three equal
        // vertices cover no pixel.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 3, 1);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
      }
    }
    glUseProgram(Lit().id);
    glBindVertexArray(0);
    lastTexture_ = ~0u;
  }

  // One degenerate triangle (every instance matrix is zero) and a small texture of each kind the
  // game's assets load: plain, sprite (mipmapped), glyph atlas; sizes a power of two and not.
  void CreateWarmResources() {
    glGenVertexArrays(1, &warmVao_);
    glGenBuffers(1, &warmVbo_);
    glBindVertexArray(warmVao_);
    // 36 floats for three vertices, then one instance record of 32: 68 zeros in one buffer, with
    // the instance part starting at byte 144.
    const float zeros[3 * 12 + kInstanceFloats] = {};
    glBindBuffer(GL_ARRAY_BUFFER, warmVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof zeros, zeros, GL_STATIC_DRAW);
    // The same attribute layout as in Upload and BindInstances; a change there belongs here too.
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 12 * sizeof(float), reinterpret_cast<const void*>(offset));
      offset += sizes[a] * sizeof(float);
    }
    const size_t instance = 3 * 12 * sizeof(float);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    auto attrib = [&](GLuint loc, int size, size_t floatOffset) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
      glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(instance + floatOffset * sizeof(float)));
    };
    for (GLuint c = 0; c < 4; ++c) attrib(4 + c, 4, c * 4);
    for (GLuint c = 0; c < 3; ++c) attrib(8 + c, 3, 16 + c * 3);
    attrib(11, 4, 25);
    glBindVertexArray(0);
    // Untextured materials (opaque and faded), sprites (mipmapped, sizes a power of two and not) and
    // text (the glyph atlas).
    warmTextures_ = {{whiteTex_, false, false}, {whiteTex_, true, false}};
    struct Kind {
      int size;
      FilterMode filter;
      TextureWrapMode wrap;
      bool transparent;
      TextureFormat format;
    };
    const Kind kinds[] = {{4, FilterMode::Trilinear, TextureWrapMode::Repeat, true, TextureFormat::RGBA32},
                          {3, FilterMode::Trilinear, TextureWrapMode::Repeat, true, TextureFormat::RGBA32},
                          {4, FilterMode::Trilinear, TextureWrapMode::Repeat, false, TextureFormat::RGBA32},
                          {4, FilterMode::Bilinear, TextureWrapMode::Clamp, true, TextureFormat::Alpha8}};
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    for (const Kind& k : kinds) {
      GLuint t = 0;
      glGenTextures(1, &t);
      glBindTexture(GL_TEXTURE_2D, t);
      UploadPixels(k.format, k.size, k.size, pixels.data());
      SetSampling(k.filter, k.wrap);
      warmTextures_.push_back({t, k.transparent, true});
    }
    lastTexture_ = ~0u;
  }

  // Into the bound texture. Coverage alone goes up as one channel that samples as white with it in
  // alpha, like the picture reads back.
  static void UploadPixels(TextureFormat format, int width, int height, const void* pixels) {
    // Rows are packed tightly, while GL by default expects them padded to 4 bytes: an Alpha8
    // picture 3 wide would be read at 4 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::Alpha8) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
  }

  // Filtering and wrapping of the bound texture, the same for assets and warm-up textures.
  static void SetSampling(FilterMode filter, TextureWrapMode wrapMode) {
    bool mips = filter == FilterMode::Trilinear;
    // Built from the pixels already in the texture, so UploadPixels comes first.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    GLenum mag = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Mipmaps exist just for Trilinear; a mipmap filter on a texture without them would make it
    // incomplete. Magnifying does not use mipmaps, so it gets the plain filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLenum wrap = wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }

  // Fits an orthographic shadow map around the part of the view within the shadow distance.
  bool ShadowPass(const RenderView& view, const RenderEnvironment& env, Matrix4x4& shadowMat) {
    int size = std::clamp(env.shadowResolution, 64, 4096);
    if (size != shadowSize_ || !shadowFbo_) {
      if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
      if (shadowTex_) glDeleteTextures(1, &shadowTex_);
      shadowSize_ = size;
      shadowTex_ = MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, size, size, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
      glGenFramebuffers(1, &shadowFbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
      GLenum none = GL_NONE;
      glDrawBuffers(1, &none);
      glReadBuffer(GL_NONE);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        kLog.Error("shadow map target is incomplete; shadows are off");
        return false;
      }
    }
    const LightInfo& sun = env.lights[0];
    float farD = std::min(view.farClip, env.shadowDistance);
    float nearD = view.nearClip;
    float tanY = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float aspect = static_cast<float>(view.width) / static_cast<float>(std::max(1, view.height));
    // A sphere around the visible slice, centred halfway between near and far and reaching the far
    // corners. With near 0, far 40, a 90 degree field of view and aspect 1, mid is 20, hx and hy
    // are 40 and radius is sqrt(1600 + 1600 + 400) = 60. Its size does not depend on where the
    // camera looks.
    float mid = (nearD + farD) * 0.5f;
    Vector3 centre = view.position + view.forward * mid;
    float hx = tanY * aspect * farD, hy = tanY * farD;
    float radius = std::sqrt(hx * hx + hy * hy + (farD - mid) * (farD - mid));
    Vector3 dir = sun.direction.Normalized();
    // With the light pointing almost straight up or down, the usual up vector would run parallel
    // to it and leave the rotation undefined.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    // The eye stands 100 units outside the sphere, so casters between the light and the visible
    // part still fall in the depth range. For radius 60 it is 160 from the centre, and the range
    // ends at 320.
    Vector3 eye = centre - dir * (radius + 100.0f);
    Matrix4x4 lightView = Matrix4x4::WorldToCamera(eye, Quaternion::LookRotation(dir, up));
    // Snap the centre to whole shadow texels so the edges do not crawl as the camera moves.
    float texel = 2 * radius / size;
    Vector3 lc = lightView.MultiplyPoint3x4(centre);
    float sx = std::floor(lc.x / texel) * texel, sy = std::floor(lc.y / texel) * texel;
    Matrix4x4 lightProj =
        Matrix4x4::Ortho(sx - radius, sx + radius, sy - radius, sy + radius, 0.1f, 2 * radius + 200.0f);
    Matrix4x4 lightVp = lightProj * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces cast, so open meshes throw a shadow from either side. The polygon offset below
    // pushes the stored depth back a little, which helps keep surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadow_.id);
    shadow_.Mat4("uLightViewProj", lightVp);
    const std::vector<DrawItem>& items = view.opaque;
    // Runs here join by mesh alone, since this pass sets neither material nor texture. The index i
    // doubles as the instance number, as the opaque items come first in the buffer.
    for (size_t i = 0; i < items.size();) {
      if (!items[i].castShadows) {
        ++i;
        continue;
      }
      size_t end = i + 1;
      while (end < items.size() && items[end].castShadows && items[end].mesh == items[i].mesh) ++end;
      MeshGpu* g = Upload(*items[i].mesh);
      glBindVertexArray(g->vao);
      BindInstances(i);
      glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - i));
      i = end;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    ++stats_.shadowPasses;
    shadowMat = lightVp;
    return true;
  }

  // --- UI ------------------------------------------------------------------------------------------

  void BeginUiState() {
    glBindFramebuffer(GL_FRAMEBUFFER, SceneFbo());
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  // The frame so far at half size, blurred, into uiBlurA_.
  void BlurFrameForUi(float radius) {
    // Both may be on for UI drawing and would cut or blend the passes below; the caller sets them
    // again.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    int hw = std::max(1, frameW_ / 2), hh = std::max(1, frameH_ / 2);
    // A 1280x720 frame gives 640x360. Freed surfaces have width 0, so the first blur after a
    // rebuild of the frame targets lands here too.
    if (uiBlurA_.width != hw || uiBlurA_.height != hh) {
      FreeSurface(uiBlurA_);
      FreeSurface(uiBlurB_);
      MakeSurface(uiBlurA_, hw, hh, ColorFormat(), false);
      MakeSurface(uiBlurB_, hw, hh, ColorFormat(), false);
    }
    if (samples_ > 0) Resolve(false);
    BindTex(0, resolve_.color);
    glUseProgram(copy_.id);
    copy_.Int("uTex", 0);
    glBindVertexArray(emptyVao_);
    Fullscreen(copy_, uiBlurA_);
    // Two separable passes at half size reach about 13 half-size texels per unit of spread.
    float spread = std::clamp(radius / 13.0f, 0.25f, 8.0f);
    Blur(uiBlurA_, uiBlurB_, spread, 2);
  }

  // --- post-processing -------------------------------------------------------------------------

  void Fullscreen(Program& p, const Surface& out) {
    // Overwrites all of `out`, which must not be among the textures being read. Blending and depth
    // testing are up to the caller.
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    glViewport(0, 0, out.width, out.height);
    glUseProgram(p.id);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.postPasses;
  }

  // Blurs a in place, with b as scratch of the same size: each iteration goes sideways from a to
  // b, then vertically from b back to a.
  void Blur(Surface& a, Surface& b, float spread, int iterations) {
    glUseProgram(blur_.id);
    blur_.Int("uTex", 0);
    for (int i = 0; i < iterations; ++i) {
      BindTex(0, a.color);
      glUseProgram(blur_.id);
      blur_.Vec2("uStep", spread / a.width, 0);
      Fullscreen(blur_, b);
      BindTex(0, b.color);
      blur_.Vec2("uStep", 0, spread / a.height);
      Fullscreen(blur_, a);
    }
  }

  void EnsurePostTargets() {
    // postOut_.fbo stands for the whole set, which is made and freed together; frames without
    // post-processing do not pay for it.
    if (postOut_.fbo) return;
    MakeSurface(postOut_, frameW_, frameH_, ColorFormat(), false);
    MakeSurface(history_, frameW_, frameH_, ColorFormat(), false);
    int hw = std::max(1, frameW_ / 2), hh = std::max(1, frameH_ / 2);
    for (Surface& s : half_) MakeSurface(s, hw, hh, ColorFormat(), false);
    historyValid_ = false;
  }

  // Works on the whole frame, not just the view's rectangle. Bloom and the depth of field blur are
  // prepared at half size, the composite joins them with scene, depth and history into postOut_,
  // and the result is copied back to the scene target.
  void PostProcess(const RenderView& view) {
    const PostProcessStack& post = view.post;
    EnsurePostTargets();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The composite samples depth, so it is resolved along with the colour.
    if (samples_ > 0) Resolve(true);

    if (post.bloom) {
      const Bloom& b = *post.bloom;
      BindTex(0, resolve_.color);
      glUseProgram(bright_.id);
      bright_.Int("uTex", 0);
      bright_.Float("uThreshold", std::clamp(b.threshold.value, 0.0f, 10.0f));
      bright_.Float("uKnee", std::clamp(b.softKnee.value, 0.0f, 1.0f));
      Fullscreen(bright_, half_[0]);
      float diffusion = std::clamp(b.diffusion.value, 1.0f, 10.0f);
      // Diffusion 7 gives a spread of 2.25 and 1 + 2 = 3 iterations; at 1 it is 0.75 and a single
      // one.
      Blur(half_[0], half_[1], 0.5f + diffusion * 0.25f, 1 + static_cast<int>(diffusion / 3));
    }
    if (post.depthOfField) {
      BindTex(0, resolve_.color);
      glUseProgram(copy_.id);
      copy_.Int("uTex", 0);
      Fullscreen(copy_, half_[2]);
      Blur(half_[2], half_[3], 1.5f, 2);
    }

    Program& c = composite_;
    glUseProgram(c.id);
    // All five units are bound whether or not an effect ran. The half_ surfaces of an effect that
    // is off may hold old contents, so the on/off flags below have to be set each time.
    BindTex(0, resolve_.color);
    BindTex(1, resolve_.depth);
    BindTex(2, half_[0].color);
    BindTex(3, half_[2].color);
    BindTex(4, history_.color);
    c.Int("uScene", 0);
    c.Int("uDepth", 1);
    c.Int("uBloom", 2);
    c.Int("uBlur", 3);
    c.Int("uHistory", 4);
    c.Vec2("uTexel", 1.0f / frameW_, 1.0f / frameH_);
    c.Float("uNear", std::max(1e-4f, view.nearClip));
    c.Float("uFar", std::max(view.nearClip * 1.001f, view.farClip));
    // Pixels covered by one unit at distance 1: 720 / (2 x tan 45) = 360 for a 90 degree field of
    // view.
    c.Float("uProjScale", frameH_ / (2.0f * std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad)));
    c.Float("uAspect", static_cast<float>(frameW_) / frameH_);
    c.Int("uAO", post.ambientOcclusion != nullptr);
    if (post.ambientOcclusion)
      c.Vec2("uAOParams", std::clamp(post.ambientOcclusion->intensity.value, 0.0f, 4.0f),
             std::clamp(post.ambientOcclusion->radius.value, 0.1f, 10.0f));
    c.Int("uBloomOn", post.bloom != nullptr);
    if (post.bloom)
      c.Rgb("uBloomColor", post.bloom->color.value * std::clamp(post.bloom->intensity.value, 0.0f, 10.0f));
    c.Int("uDof", post.depthOfField != nullptr);
    if (post.depthOfField)
      c.Vec3("uDofParams", {std::clamp(post.depthOfField->focusDistance.value, 0.0f, 100.0f),
                            std::clamp(post.depthOfField->aperture.value, 0.1f, 32.0f),
                            std::clamp(post.depthOfField->focalLength.value, 12.0f, 400.0f)});
    c.Int("uGrade", post.colorGrading != nullptr);
    if (post.colorGrading) {
      const ColorGrading& g = *post.colorGrading;
      // Maps -100..100 to -1..1, clamping first: 50 is 0.5 and 250 is 1.
      auto pct = [](float v) { return std::clamp(v, -100.0f, 100.0f) / 100.0f; };
      c.Rgb("uGradeFilter", g.colorFilter.value * std::exp2(g.postExposure.value));
      c.Vec4("uGradeParams", pct(g.brightness), pct(g.contrast), pct(g.saturation),
             std::clamp(g.hueShift.value, -180.0f, 180.0f));
      c.Vec2("uWhiteBalance", pct(g.temperature), pct(g.tint));
    }
    c.Int("uVignette", post.vignette != nullptr);
    if (post.vignette) {
      const Vignette& v = *post.vignette;
      Color col = v.color.value;
      c.Vec4("uVigColor", col.r, col.g, col.b, 1.0f);
      c.Vec4("uVigParams", Mathf::Clamp01(v.center.value.x), Mathf::Clamp01(v.center.value.y),
             Mathf::Clamp01(v.intensity.value) * 3.0f, std::clamp(v.smoothness.value, 0.01f, 1.0f));
      c.Vec2("uVigShape", Mathf::Clamp01(v.roundness.value), v.rounded.value ? 1.0f : 0.0f);
    }
    // The first frame with motion blur has nothing to mix in, so it only records its picture.
    bool motion = post.motionBlur && historyValid_;
    c.Int("uMotion", motion);
    // A shutter angle of 180 gives 0.25, and the full 360 gives 0.5, the upper limit.
    if (motion) c.Float("uMotionBlend", std::clamp(post.motionBlur->shutterAngle.value, 0.0f, 360.0f) / 360.0f * 0.5f);
    Fullscreen(c, postOut_);
    glActiveTexture(GL_TEXTURE0);

    if (post.motionBlur) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, postOut_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, history_.fbo);
      glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, frameW_, frameH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      historyValid_ = true;
    } else {
      // Forgotten once the effect is off, so turning it on later does not mix in an old picture.
      historyValid_ = false;
    }
    // Back into the scene target, so cameras drawn later go on top of the processed picture.
    BindTex(0, postOut_.color);
    glUseProgram(copy_.id);
    copy_.Int("uTex", 0);
    // Not through Fullscreen: the target may be msaaFbo_, which has no Surface. Depth test and
    // writes are off, so the scene's depth survives for later cameras.
    glBindFramebuffer(GL_FRAMEBUFFER, SceneFbo());
    glViewport(0, 0, frameW_, frameH_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
  }

  bool ok_ = false;
  bool gles_ = false;
  bool floatTargets_ = true;
  std::string prefix_;
  Program lit_[4];  // by LitVariant
  int litVariant_ = 0;
  Program shadow_, sky_, copy_, bright_, blur_, composite_, ui_, uiBlur_;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  Surface uiBlurA_, uiBlurB_;
  GLuint emptyVao_ = 0, whiteTex_ = 0;
  GLint maxSamples_ = 0;
  int width_ = 1, height_ = 1;
  int frameW_ = 0, frameH_ = 0, samples_ = -1;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  Surface resolve_, postOut_, history_;
  // 0 and 1 serve bloom, 2 and 3 depth of field; the higher of each pair is scratch.
  Surface half_[4];
  bool historyValid_ = false;
  bool haveFrame_ = false;
  // Set by BeginFrame and dropped by the first draw into the frame, either through ClearFrame or
  // by a view that covers it.
  bool clearPending_ = false;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  std::unordered_map<int32_t, MeshGpu> meshes_;
  std::unordered_map<int32_t, TextureGpu> textures_;
  std::unordered_map<int32_t, TargetGpu> targets_;
  // What DrawRun last set, to skip repeated work; null and ~0u mean unknown. Code that binds
  // textures or changes the lit program elsewhere resets them.
  const Material* lastMaterial_ = nullptr;
  GLuint lastTexture_ = ~0u;
  GLuint instanceVbo_ = 0;
  GLuint warmVao_ = 0, warmVbo_ = 0;
  struct WarmTexture {
    GLuint tex = 0;
    bool transparent = false;
    bool owned = false;
  };
  std::vector<WarmTexture> warmTextures_;
  int warmKey_ = -1;
  std::vector<float> instances_;
};

}  // namespace

// Needs a current GL context, so a Window is opened first. Null means Init failed.
std::shared_ptr<RenderBackend> RenderBackend::CreateGL() {
  auto b = std::make_shared<GLBackend>();
  if (!b->Ok()) return nullptr;
  return b;
}

}  // namespace engine
