/* The empty frame's peer in scripts/bench_compare.sh: an SDL 1.2 + OpenGL program that
 * draws the engine's FPS line as one batch, and nothing else.
 *   peer_text WIDTH HEIGHT TEXTURE_FOLDER
 * Start-up uploads "errortexturenotfound" and "font" the way the engine's texture loader
 * does. Each frame clears, sets the camera, writes the quads of the FPS line's glyphs
 * (16 x 16 sheet, 12 units square, 10 units of advance) into one array and draws it
 * with one glDrawArrays in the font step's state, flushes and swaps, until SDL reports a
 * quit (SIGTERM included). */
#include "peergl.h"

/* x, y, s, t for the four corners of up to 64 glyphs. */
static GLfloat Quads[64 * 4][4];

static void DrawText(GLuint FontTexture, int Width, int Height, const char *Text)
{
    static const int Corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int vertices = 0;
    for (int i = 0; Text[i] != '\0' && i < 64; ++i)
    {
        const int glyph = (unsigned char)Text[i] - 32;
        const float u = (float)(glyph % 16) / 16.0f, v = 1.0f - (float)(glyph / 16) / 16.0f;
        for (int c = 0; c < 4; ++c, ++vertices)
        {
            Quads[vertices][0] = (float)(i * 10 + Corner[c][0] * 12);
            Quads[vertices][1] = (float)(Corner[c][1] * 12);
            Quads[vertices][2] = u + Corner[c][0] * 0.0625f;
            Quads[vertices][3] = v - 0.0625f + Corner[c][1] * 0.0625f;
        }
    }
    BeginText(FontTexture, Width, Height);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof Quads[0], &Quads[0][0]);
    glTexCoordPointer(2, GL_FLOAT, sizeof Quads[0], &Quads[0][2]);
    glDrawArrays(GL_QUADS, 0, vertices);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    EndText();
}

int main(int argc, char *argv[])
{
    if (argc != 4)
    {
        fprintf(stderr, "usage: peer_text WIDTH HEIGHT TEXTURE_FOLDER\n");
        return 2;
    }
    const int width = atoi(argv[1]), height = atoi(argv[2]);
    if (!OpenPeerWindow(width, height))
        return 1;
    LoadTexture(argv[3], "errortexturenotfound");
    const GLuint fontTexture = LoadTexture(argv[3], "font");
    while (PeerRunning())
    {
        BeginPeerFrame(width, height);
        DrawText(fontTexture, width, height, FpsText());
        EndPeerFrame();
    }
    SDL_Quit();
    return 0;
}
