'use strict';
// RUN.COM, assembled from run.S for each run with the binutils that build
// the real-mode programs, and the batch lines that run the steps with it.
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function assembleRunCom() {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'doskit-run-com-'));
    try {
        const object = path.join(scratch, 'run.o');
        const program = path.join(scratch, 'RUN.COM');
        execFileSync('as', ['--32', '-o', object, path.join(__dirname, 'run.S')], { stdio: 'pipe' });
        execFileSync('ld', ['-m', 'elf_i386', '-Ttext', '0x100', '--oformat', 'binary', '-o', program, object],
            { stdio: 'pipe' });
        return fs.readFileSync(program);
    } catch (error) {
        const detail = error.stderr ? error.stderr.toString().trim() : error.message;
        throw new Error(`cannot assemble run.S: ${detail}`);
    } finally {
        fs.rmSync(scratch, { recursive: true, force: true });
    }
}

// A step RUN.COM can start: a .COM or .EXE named with its extension, with no
// redirection or pipe for the shell to carry out. Any other step (a shell
// command, a batch file) is typed to the shell.
function isProgramStep(step) {
    const command = step.trim().split(/[ \t/]/)[0];
    return /\.(com|exe)$/i.test(command) && !/[<>|]/.test(step);
}

module.exports = { assembleRunCom, isProgramStep };
