/*
 * Holds the GLSL source text of the renderer's shaders and builds the preamble for those that come
 * in variants. The surface pair and the shadow vertex shader carry no version line, so they must
 * be prefixed with the result of Header, whose defines choose the inputs, uniforms and work
 * compiled in. The sky, particle, UI and shadow fragment sources begin with their own version line
 * and need no prefix. Values pass from a vertex shader to its fragment shader by matching names,
 * so the two must be changed together.
 */
#include "platform/render/gl_shaders.h"

#include <string>

namespace sc::shaders {

// The version line comes first because GLSL allows only blanks and comments before it. For
// example, {"FOG"} gives the version line and then "#define FOG"; the shaders test names with
// #ifdef, so no value is needed. Names must not be null.
std::string Header(const std::vector<const char*>& defines) {
    std::string header = "#version 330 core\n";
    for (const char* name : defines) header += std::string("#define ") + name + "\n";
    return header;
}

// Both surface stages need the same defines: vUv, vLight and vWorld exist only under theirs, and a
// fragment input the vertex stage does not write fails to link. aModel fills locations 4 to 7 and
// aNormalMatrix 8 to 10, which is why aEmissive sits at 11. Without INSTANCED, positions and
// normals must already be in world space.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 11) in float aEmissive;
#ifdef INSTANCED
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
#endif
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out float vEmissive;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
out vec4 vLight;
#endif
#ifdef FOG
out vec3 vWorld;
#endif
void main() {
#ifdef INSTANCED
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = aNormalMatrix * aNormal;
#else
    vec4 world = vec4(aPosition, 1.0);
    vNormal = aNormal;
#endif
    vColor = aColor;
    vEmissive = aEmissive;
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef SHADOWS
    vLight = uLightViewProjection * world;
#endif
#ifdef FOG
    vWorld = world.xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in float vEmissive;
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunColor;       // colour times intensity
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform float uExposure;
uniform float uToneKnee;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWS
in vec4 vLight;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;   // one shadow-map texel, in map coordinates
#endif
#ifdef FOG
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end
#endif
out vec4 fragColor;

// Branch-free: a software rasteriser runs both sides of every branch, so tests that skip work
// cost more than they skip, and what a draw does not need is left out of its program.
float Lit(float facing) {
#ifndef SHADOWS
    return 1.0;
#else
    vec3 p = vLight.xyz * 0.5 + 0.5;  // the sun's view is orthographic: w is 1
    float z = p.z - (0.0015 + 0.004 * (1.0 - max(facing, 0.0)));
#ifdef SOFT_SHADOWS
    // Four filtered taps, each of four texels, a texel and a half apart: a soft edge.
    float o = 0.75 * uShadowTexel;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(o, -o), z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-o, o), z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(o, o), z)));
#else
    float lit = texture(uShadowMap, vec3(p.xy, z));
#endif
    // Lit beyond the map, fading out toward its border so the shadow's reach has no hard line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float inside = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * step(p.z, 1.0);
    return mix(1.0, lit, inside);
#endif
}

// Exposure and a soft shoulder above the knee, so sunlit pale surfaces keep their shading.
vec3 Tone(vec3 c) {
    c *= uExposure;
    float room = max(1.0 - uToneKnee, 0.001);
    vec3 over = max(c - uToneKnee, 0.0);
    return min(c, uToneKnee) + room * (1.0 - exp(-over / room));
}

void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 n = normalize(vNormal);
    vec3 ambient = n.y >= 0.0 ? mix(uEquator, uSky, n.y) : mix(uEquator, uGround, -n.y);
    float facing = dot(n, uSunDirection);
    vec3 lit = Tone(base.rgb * (ambient + uSunColor * max(facing, 0.0) * Lit(facing)));
    vec3 color = mix(lit, base.rgb, vEmissive);
#ifdef FOG
    float d = distance(vWorld, uCameraPosition);
    float clear = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(uFogColor, color, clear);
#endif
    fragColor = vec4(color, base.a);
}
)";

// Reads position and model matrix from the same locations as the surface shader, so the same
// vertex layout serves both. Texture and colour are not read, so a caster's shadow is that of its
// full geometry.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifdef INSTANCED
layout(location = 4) in mat4 aModel;
#endif
uniform mat4 uLightViewProjection;
void main() {
#ifdef INSTANCED
    gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
#else
    gl_Position = uLightViewProjection * vec4(aPosition, 1.0);
#endif
}
)";

// Empty because the shadow map needs only depth, which the pipeline writes without a colour
// output.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Takes no attributes: it expects 12 vertices drawn as triangles, three to a side. Vertices 3, 4
// and 5 give the apex, kBase[1] and kBase[2]; the last side wraps round to kBase[0]. vDirection is
// left unnormalised so that it interpolates exactly across the flat faces.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uViewRotationProjection;  // the camera's projection and rotation, no position
out vec3 vDirection;
// A four-sided pyramid over the eye covers every direction above the horizon exactly.
const vec3 kBase[4] = vec3[4](vec3(1, 0, 1), vec3(1, 0, -1), vec3(-1, 0, -1), vec3(-1, 0, 1));
void main() {
    int corner = gl_VertexID % 3, side = gl_VertexID / 3;
    vec3 direction = corner == 0 ? vec3(0, 1, 0) : kBase[(side + corner - 1) % 4];
    vDirection = direction;
    vec4 p = uViewRotationProjection * vec4(direction, 1.0);
    gl_Position = vec4(p.xy, 0.0, p.w);  // never clipped by depth: it is drawn without it
}
)";

// The direction is normalised per pixel before its height is used. Haze is 1 at the horizon, about
// 0.43 at up = 0.1 and under 0.004 at 0.5.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    // A narrow band of haze over the horizon, clear sky a little above it.
    float up = clamp(vDirection.y * inversesqrt(dot(vDirection, vDirection)), 0.0, 1.0);
    float haze = 1.0 - up;
    haze *= haze;
    haze *= haze;
    haze *= haze;  // (1 - up) to the 8th
    fragColor = vec4(mix(uZenith, uHorizon, haze), 1.0);
}
)";

// The corner offset is added after the view transform, so the quad always faces the camera.
// Corners span two units, hence the half: size 2 reaches 1 metre either side of the centre.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;       // -1..1
layout(location = 1) in vec4 aCenterSize;   // world centre, size in metres
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 viewPosition = uView * vec4(aCenterSize.xyz, 1.0);
    viewPosition.xy += aCorner * aCenterSize.w * 0.5;
    vCorner = aCorner;
    vColor = aColor;
    vDistance = length(viewPosition.xyz);
    gl_Position = uProjection * viewPosition;
}
)";

// Shapes the quad into a soft disc: full alpha out to 0.4 of the radius, half at 0.7 and none from
// 1.0, so the quad's corners are discarded. Fog is a run-time switch here, not a define, and
// changes colour but not alpha; the 0.001 floor avoids dividing by zero when start equals end.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.4, 1.0, length(vCorner)));
    if (alpha <= 0.003) discard;
    vec3 color = vColor.rgb;
    if (uFog != 0) {
        float span = max(uFogRange.y - uFogRange.x, 0.001);
        float clear = clamp((uFogRange.y - vDistance) / span, 0.0, 1.0);
        color = mix(uFogColor, color, clear);
    }
    fragColor = vec4(color, alpha);
}
)";

// uProjection alone decides the units of aPosition; depth is fixed at 0 before it.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The texture is sampled for every pixel, so the plain vertex colour shows only where the texel is
// opaque white.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace sc::shaders
