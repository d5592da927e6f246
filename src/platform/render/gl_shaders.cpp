#include "platform/render/gl_shaders.h"

namespace sc::shaders {

const char* Header(bool instanced) {
    return instanced ? "#version 330 core\n#define INSTANCED\n" : "#version 330 core\n";
}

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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
out float vEmissive;
void main() {
#ifdef INSTANCED
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = aNormalMatrix * aNormal;
#else
    vec4 world = vec4(aPosition, 1.0);
    vNormal = aNormal;
#endif
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vEmissive = aEmissive;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
in float vEmissive;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform int uSoftShadows;
uniform float uShadowTexel;   // one shadow-map texel, in map coordinates
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunColor;       // colour times intensity
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end
uniform float uExposure;
uniform float uToneKnee;
out vec4 fragColor;

// Branch-free apart from the quality's own choice: a software rasteriser runs both sides of
// a branch that differs between neighbouring pixels, so tests that skip work cost more than
// they skip.
float Lit(float facing) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz * 0.5 + 0.5;  // the sun's view is orthographic: w is 1
    float z = p.z - (0.0015 + 0.004 * (1.0 - max(facing, 0.0)));
    float lit;
    if (uSoftShadows == 0) {
        lit = texture(uShadowMap, vec3(p.xy, z));
    } else {
        // Four filtered taps, each of four texels, a texel and a half apart: a soft edge.
        float o = 0.75 * uShadowTexel;
        lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(o, -o), z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(-o, o), z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(o, o), z)));
    }
    // Lit beyond the map, fading out toward its border so the shadow's reach has no hard line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float inside = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) * step(p.z, 1.0);
    return mix(1.0, lit, inside);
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
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 ambient = n.y >= 0.0 ? mix(uEquator, uSky, n.y) : mix(uEquator, uGround, -n.y);
    float facing = dot(n, uSunDirection);
    vec3 lit = Tone(base.rgb * (ambient + uSunColor * max(facing, 0.0) * Lit(facing)));
    vec3 color = mix(lit, base.rgb, vEmissive);
    if (uFog != 0) {
        float d = distance(vWorld, uCameraPosition);
        float clear = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        color = mix(uFogColor, color, clear);
    }
    fragColor = vec4(color, base.a);
}
)";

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

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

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

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace sc::shaders
