/* The frame's peer in scripts/bench_compare.sh: an SDL 1.2 + OpenGL program doing the
 * engine's work for the shipped sky box and its frame counter, and nothing else.
 *   peer_sky WIDTH HEIGHT TEXTURE_FOLDER sky|text
 * Start-up uploads "errortexturenotfound", "font" and, with "sky", the six box faces the
 * way the engine's texture loader does. Each frame clears, draws the six faces as
 * textured quads ("sky" only), the FPS line through 256 glyph display lists in a 2D view
 * with additive blending, flushes and swaps, until SDL reports a quit (SIGTERM
 * included). */
#include "peergl.h"

static const char *const Faces[6] = {"front", "back", "top", "bottom", "right", "left"};

/* Front, back, top, bottom, right, left as s, t, x, y, z: the engine's box. */
static const float Corners[6][4][5] = {
    {{0, 1, -1, 1, 1}, {1, 1, 1, 1, 1}, {1, 0, 1, -1, 1}, {0, 0, -1, -1, 1}},
    {{0, 0, 1, -1, -1}, {0, 1, 1, 1, -1}, {1, 1, -1, 1, -1}, {1, 0, -1, -1, -1}},
    {{1, 1, 1, 1, -1}, {1, 0, 1, 1, 1}, {0, 0, -1, 1, 1}, {0, 1, -1, 1, -1}},
    {{1, 0, -1, -1, 1}, {0, 0, 1, -1, 1}, {0, 1, 1, -1, -1}, {1, 1, -1, -1, -1}},
    {{0, 0, 1, -1, 1}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, -1}, {1, 0, 1, -1, -1}},
    {{0, 1, -1, 1, -1}, {1, 1, -1, 1, 1}, {1, 0, -1, -1, 1}, {0, 0, -1, -1, -1}},
};

/* 16 x 16 glyphs, 12 units square, 10 units of advance. */
static GLuint BuildFont(void)
{
    const GLuint base = glGenLists(256);
    for (int i = 0; i < 256; ++i)
    {
        const float u = (float)(i % 16) / 16.0f, v = 1.0f - (float)(i / 16) / 16.0f;
        glNewList(base + i, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(u, v - 0.0625f);
        glVertex2i(0, 0);
        glTexCoord2f(u + 0.0625f, v - 0.0625f);
        glVertex2i(12, 0);
        glTexCoord2f(u + 0.0625f, v);
        glVertex2i(12, 12);
        glTexCoord2f(u, v);
        glVertex2i(0, 12);
        glEnd();
        glTranslated(10, 0, 0);
        glEndList();
    }
    return base;
}

static void DrawText(GLuint Font, GLuint FontTexture, int Width, int Height, const char *Text)
{
    BeginText(FontTexture, Width, Height);
    glListBase(Font - 32);
    glCallLists((GLsizei)strlen(Text), GL_UNSIGNED_BYTE, Text);
    EndText();
}

static void DrawSky(const GLuint *Textures)
{
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glScalef(1000.0f, 1000.0f, 1000.0f);
    for (int face = 0; face < 6; ++face)
    {
        glBindTexture(GL_TEXTURE_2D, Textures[face]);
        glBegin(GL_QUADS);
        for (int c = 0; c < 4; ++c)
        {
            glTexCoord2f(Corners[face][c][0], Corners[face][c][1]);
            glVertex3f(Corners[face][c][2], Corners[face][c][3], Corners[face][c][4]);
        }
        glEnd();
    }
    glPopMatrix();
}

int main(int argc, char *argv[])
{
    if (argc != 5)
    {
        fprintf(stderr, "usage: peer_sky WIDTH HEIGHT TEXTURE_FOLDER sky|text\n");
        return 2;
    }
    const int width = atoi(argv[1]), height = atoi(argv[2]);
    const int sky = strcmp(argv[4], "sky") == 0;
    if (!OpenPeerWindow(width, height))
        return 1;

    LoadTexture(argv[3], "errortexturenotfound");
    const GLuint fontTexture = LoadTexture(argv[3], "font");
    GLuint faces[6];
    for (int i = 0; sky && i < 6; ++i)
    {
        char name[64];
        snprintf(name, sizeof name, "skybox_%s", Faces[i]);
        faces[i] = LoadTexture(argv[3], name);
    }
    const GLuint font = BuildFont();

    while (PeerRunning())
    {
        BeginPeerFrame(width, height);
        if (sky)
            DrawSky(faces);
        DrawText(font, fontTexture, width, height, FpsText());
        EndPeerFrame();
    }
    SDL_Quit();
    return 0;
}
