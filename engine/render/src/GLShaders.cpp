/*
 * Holds the GLSL bodies for the whole frame: a light's depth pass, lit surfaces, sky, full-screen
 * effects and UI. Vertex and fragment stages are joined by the names and types of their in and out
 * variables, so a change to one side must be made in every body paired with it. Because no body
 * sets a default precision, the text put in front for GLES must do so for float and for
 * sampler2DShadow. The lit fragment body also needs SHADOWS and POINT_LIGHTS defined there,
 * because GLSL treats an undefined name in #if as an error.
 */
#include "GLShaders.h"

namespace engine::gl {

// Attribute locations are spaced by size: the mat4 takes 4 to 7, the mat3 takes 8 to 10, so iColor
// starts at 11. The model matrix is an attribute and not a uniform, so one draw can cover many
// objects. Normals have their own matrix, since the model matrix would tilt them under uneven
// scale. vViewDepth keeps its sign and vShadow is not yet divided by w; the fragment stage deals
// with both.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMat;
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uShadowMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vViewDepth;
out vec4 vShadow;
flat out vec4 vTint;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = iNormalMat * aNormal;
  vTint = iColor;
  vUv = aUv;
  vColor = aColor;
  vViewDepth = (uView * w).z;
  vShadow = uShadowMat * w;
  gl_Position = uViewProj * w;
}
)";

// Ambient light follows the normal's y: 0.25 gives a quarter sky and three quarters equator. Point
// lights fade to nothing at the range in w; at half range the factor is (1 - 0.25) squared,
// 0.5625. ShadowFactor averages four comparisons half a texel off centre, and returns 1, fully
// lit, outside the map. Emission is added after lighting, so it shows in the dark, but before fog,
// so distance still hides it. The fog factor is the share of surface colour kept: linear fog from
// 10 to 50 keeps half at depth 30.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vViewDepth;
in vec4 vShadow;
flat in vec4 vTint;
out vec4 fragColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform int uLit;
uniform float uSmoothness;
uniform float uShininess;
uniform vec3 uCamPos;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uSkyTop;
uniform float uReflection;

float ShadowFactor() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float z = p.z - uShadowBias;
  float s = 0.0;
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
  return mix(1.0, s * 0.25, uShadowStrength);
}

void main() {
  vec4 base = texture(uMainTex, vUv) * vTint * vColor;
  vec3 c = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    vec3 light = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
    vec3 specular = vec3(0.0);
    if (uHasSun == 1) {
      vec3 l = -uSunDir;
      float ndl = max(dot(n, l), 0.0);
#if SHADOWS
      float sh = ShadowFactor();
#else
      float sh = 1.0;
#endif
      light += uSunColor * ndl * sh;
      vec3 h = normalize(l + v);
      specular += uSunColor * pow(max(dot(n, h), 0.0), uShininess) * uSmoothness * 0.5 * sh * step(0.0, ndl);
    }
#if POINT_LIGHTS
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i].xyz - vWorld;
      float dist2 = dot(d, d);
      float r2 = uPointPos[i].w * uPointPos[i].w;
      float atten = clamp(1.0 - dist2 / r2, 0.0, 1.0);
      atten *= atten;
      vec3 l = d * inversesqrt(max(dist2, 1e-6));
      light += uPointColor[i] * max(dot(n, l), 0.0) * atten;
    }
#endif
    float f1 = 1.0 - max(dot(n, v), 0.0);
    float f2 = f1 * f1;
    float fresnel = f2 * f2 * f1;
    c = c * light + specular + uSkyTop * fresnel * uSmoothness * uReflection * 0.25;
  }
  c += uEmission;
  if (uFogMode != 0) {
    float d = abs(vViewDepth);
    float f;
    if (uFogMode == 1)
      f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4);
    else if (uFogMode == 2)
      f = exp(-uFogParams.z * d);
    else
      f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
    c = mix(uFogColor, c, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(c, base.a);
}
)";

// Reads position and model matrix from the same locations, 0 and 4, as kLitVertex, so one vertex
// layout can feed both passes.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iModel * vec4(aPos, 1.0)); }
)";

// The colour is a constant because ShadowFactor compares against depth, which the rasteriser
// writes without help from this stage.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), which become the clip corners (-1,-1), (3,-1) and (-1,3). That one triangle covers the
// screen, and vUv runs from 0 to 1 over the visible part.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// On the far plane, drawn after the opaque objects so that only the pixels they leave are shaded.
// The far-plane point is linear across the screen, so the vertices unproject it.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The division by w is done per pixel because vFar interpolates linearly only before it. uCamPos
// must belong to the same camera as the inverted matrix, or the directions skew. The square root
// makes the colour leave the horizon quickly: dir.y = 0.25 is already halfway to uTop.
const char* const kSkyFragment = R"(
in vec4 vFar;
out vec4 fragColor;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCamPos);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(dir.y)) : mix(uHorizon, uBottom, sqrt(-dir.y));
  fragColor = vec4(c, 1.0);
}
)";

// Writes alpha as 1 whatever the source holds, so leftover scene alpha does not reach the target.
const char* const kCopyFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = vec4(texture(uTex, vUv).rgb, 1.0); }
)";

// Keeps what is brighter than the threshold, with a quadratic ramp around it instead of a hard
// cut. With threshold 1 and knee 0.5, brightness 0.5 gives weight 0, brightness 1 gives 0.125 and
// brightness 2 gives 0.5; ramp and straight line meet at 1.5. The 1e-5 floors prevent division by
// zero for a zero knee or a black pixel.
const char* const kBrightFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform float uThreshold;
uniform float uKnee;
void main() {
  vec3 c = texture(uTex, vUv).rgb;
  float br = max(c.r, max(c.g, c.b));
  float knee = max(uThreshold * uKnee, 1e-5);
  float rq = clamp(br - uThreshold + knee, 0.0, 2.0 * knee);
  rq = rq * rq / (4.0 * knee);
  float w = max(rq, br - uThreshold) / max(br, 1e-5);
  fragColor = vec4(c * w, 1.0);
}
)";

// Blurs along uStep only, so a full blur takes one pass per axis. The offsets fall between texels,
// so the source needs linear filtering for each fetch to blend two of them. The weights add up to
// 1 (0.227027 + 2 * 0.3162162 + 2 * 0.0702703), which keeps brightness unchanged.
const char* const kBlurFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec2 uStep;
void main() {
  vec3 c = texture(uTex, vUv).rgb * 0.227027;
  c += texture(uTex, vUv + uStep * 1.3846154).rgb * 0.3162162;
  c += texture(uTex, vUv - uStep * 1.3846154).rgb * 0.3162162;
  c += texture(uTex, vUv + uStep * 3.2307692).rgb * 0.0702703;
  c += texture(uTex, vUv - uStep * 3.2307692).rgb * 0.0702703;
  fragColor = vec4(c, 1.0);
}
)";

// The effects run in a fixed order: occlusion, depth of field, bloom, grading, vignette, history
// blend. Bloom therefore gets graded, and occlusion does not darken it. LinearDepth maps stored 0
// to uNear and 1 to uFar for a perspective projection. Occluders more than three radii in front
// are ignored, so a distant wall gets no halo from a near object. Blur is complete once the circle
// reaches 4 pixels. The matrices in HueShift are written column by column, as GLSL expects.
// Grading ends with a clamp at 0 because contrast and hue rotation can go negative.
const char* const kCompositeFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform sampler2D uBloom;
uniform sampler2D uBlur;
uniform sampler2D uHistory;
uniform vec2 uTexel;
uniform float uNear;
uniform float uFar;
uniform float uProjScale;
uniform int uAO;
uniform vec2 uAOParams;
uniform int uBloomOn;
uniform vec3 uBloomColor;
uniform int uDof;
uniform vec3 uDofParams;
uniform int uGrade;
uniform vec3 uGradeFilter;
uniform vec4 uGradeParams;
uniform vec2 uWhiteBalance;
uniform int uVignette;
uniform vec4 uVigColor;
uniform vec4 uVigParams;
uniform vec2 uVigShape;
uniform float uAspect;
uniform int uMotion;
uniform float uMotionBlend;

float LinearDepth(float d) {
  float z = d * 2.0 - 1.0;
  return 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
}

vec3 HueShift(vec3 c, float degrees) {
  const mat3 toYiq = mat3(0.299, 0.596, 0.211, 0.587, -0.274, -0.523, 0.114, -0.322, 0.312);
  const mat3 toRgb = mat3(1.0, 1.0, 1.0, 0.956, -0.272, -1.106, 0.621, -0.647, 1.703);
  vec3 yiq = toYiq * c;
  float a = radians(degrees);
  float s = sin(a), k = cos(a);
  yiq.yz = vec2(yiq.y * k - yiq.z * s, yiq.y * s + yiq.z * k);
  return toRgb * yiq;
}

void main() {
  vec3 c = texture(uScene, vUv).rgb;
  float depth = LinearDepth(texture(uDepth, vUv).r);
  if (uAO == 1) {
    float radiusPx = clamp(uAOParams.y * uProjScale / depth, 2.0, 48.0);
    float occ = 0.0;
    for (int i = 0; i < 8; ++i) {
      float a = float(i) * 0.7853982 + 0.4;
      float r = radiusPx * (0.4 + 0.6 * fract(float(i) * 0.618));
      vec2 o = vec2(cos(a), sin(a)) * r * uTexel;
      float diff = depth - LinearDepth(texture(uDepth, vUv + o).r);
      occ += clamp(diff / uAOParams.y, 0.0, 1.0) * step(diff, uAOParams.y * 3.0);
    }
    c *= 1.0 - clamp(occ / 8.0 * uAOParams.x * 0.5, 0.0, 0.9);
  }
  if (uDof == 1) {
    float f = uDofParams.z * 0.001;
    float s = max(uDofParams.x, f * 1.01);
    float cocPx = f * f / (uDofParams.y * (s - f)) * abs(depth - s) / max(depth, 1e-3) / 0.024 * (1.0 / uTexel.y);
    c = mix(c, texture(uBlur, vUv).rgb, clamp(cocPx / 4.0, 0.0, 1.0));
  }
  if (uBloomOn == 1) c += texture(uBloom, vUv).rgb * uBloomColor;
  if (uGrade == 1) {
    c *= uGradeFilter;
    c += uGradeParams.x * 0.5;
    c = (c - 0.5) * (1.0 + uGradeParams.y) + 0.5;
    c.r *= 1.0 + uWhiteBalance.x * 0.2;
    c.b *= 1.0 - uWhiteBalance.x * 0.2;
    c.g *= 1.0 - uWhiteBalance.y * 0.2;
    c = HueShift(c, uGradeParams.w);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, 1.0 + uGradeParams.z);
    c = max(c, vec3(0.0));
  }
  if (uVignette == 1) {
    vec2 d = abs(vUv - uVigParams.xy) * uVigParams.z;
    if (uVigShape.y > 0.5) d.x *= uAspect;
    float power = (1.0 - uVigShape.x) * 6.0 + uVigShape.x;
    d = pow(clamp(d, 0.0, 1.0), vec2(power));
    float v = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), uVigParams.w * 5.0);
    c = mix(uVigColor.rgb, c, mix(1.0, v, uVigColor.a));
  }
  if (uMotion == 1) c = mix(c, texture(uHistory, vUv).rgb, uMotionBlend);
  fragColor = vec4(c, 1.0);
}
)";

// UI in screen pixels: vertex colour times the texture.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// The blurred frame under the element, tinted.
const char* const kUiBlurFragment = R"(
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec2 uScreen;
void main() { fragColor = vec4(texture(uTex, gl_FragCoord.xy / uScreen).rgb * vColor.rgb, vColor.a); }
)";

}  // namespace engine::gl
