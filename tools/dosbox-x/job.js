'use strict';
// Reads a job folder: the drives to mount, the steps to run, the time limit.
const fs = require('fs');
const path = require('path');

const kinds = ['fixed', 'removable', 'cdrom', 'network'];

class JobError extends Error {}

function readLines(file) {
    let text;
    try {
        text = fs.readFileSync(file, 'latin1');
    } catch (error) {
        throw new JobError(`cannot read ${file}: ${error.message}`);
    }
    const lines = text.split('\n').map((line) => line.replace(/\r$/, ''));
    if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
    return lines;
}

// "C\tfixed\tDOSKIT\t0\t/tmp/c" => { letter: 'C', kind: 'fixed', label: 'DOSKIT', readOnly: false, folder: '/tmp/c' }
function parseDrive(line, where) {
    const fields = line.split('\t');
    if (fields.length !== 5) throw new JobError(`${where}: expected 5 fields separated by tabs`);
    const [letterField, kind, label, readOnly, folder] = fields;
    const letter = letterField.toUpperCase();
    // Z: is DOSBox-X's own drive.
    if (!/^[A-Y]$/.test(letter)) throw new JobError(`${where}: drive letter must be A to Y, not "${letterField}"`);
    if (!kinds.includes(kind)) throw new JobError(`${where}: kind must be one of ${kinds.join(', ')}, not "${kind}"`);
    if (!/^[\x20-\x7e]{0,11}$/.test(label) || label.includes('"')) throw new JobError(`${where}: label "${label}" is not up to 11 plain characters`);
    if (readOnly !== '0' && readOnly !== '1') throw new JobError(`${where}: readonly must be 0 or 1`);
    if (!path.isAbsolute(folder)) throw new JobError(`${where}: folder "${folder}" is not an absolute path`);
    if (!fs.existsSync(folder) || !fs.statSync(folder).isDirectory()) throw new JobError(`${where}: folder "${folder}" does not exist`);
    return { letter, kind, label, readOnly: readOnly === '1', folder };
}

function readJob(jobDir) {
    const drives = readLines(path.join(jobDir, 'drives')).map((line, i) => parseDrive(line, `drives line ${i + 1}`));
    if (drives.length === 0) throw new JobError('drives: no drive listed');
    const letters = new Set();
    for (const drive of drives) {
        if (letters.has(drive.letter)) throw new JobError(`drives: ${drive.letter}: is listed twice`);
        letters.add(drive.letter);
    }

    const steps = readLines(path.join(jobDir, 'steps'));
    steps.forEach((step, i) => {
        if (step.trim() === '') throw new JobError(`steps line ${i + 1}: empty command line`);
        if (step.length > 250) throw new JobError(`steps line ${i + 1}: longer than 250 characters`);
    });

    const timeoutText = readLines(path.join(jobDir, 'timeout'))[0] || '';
    if (!/^[1-9][0-9]*$/.test(timeoutText.trim())) throw new JobError(`timeout: "${timeoutText}" is not a whole number of seconds`);

    return { drives, steps, timeoutSeconds: Number(timeoutText.trim()) };
}

module.exports = { readJob, JobError };
